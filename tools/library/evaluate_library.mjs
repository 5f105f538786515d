// Writes src/chess/game_library_evaluations.cpp: an engine's evaluation of
// the position after every ply of every game of the built-in library
// (src/chess/game_library_data.cpp), from White's side, in centipawns or as
// a mate in n moves.
//
// The engine is Debian's stockfish, driven over UCI with settings that make
// its answers the same on every machine: one thread, a fixed hash size, a
// fixed node count per position, and the hash cleared before each position,
// so that a position's evaluation does not depend on the ones searched before
// it, on their order or on how many engines share the work. Each position is
// given as the start position and the game's moves up to it, so that the
// engine knows the repetitions.
//
// Usage: node evaluate_library.mjs [--jobs N] [--engine PATH] [--out FILE]
//        node evaluate_library.mjs --sample N [--engine PATH]
//   --jobs    engines run side by side (default 4); the result does not depend on it
//   --sample  write nothing: evaluate N positions spread over the library again
//             and fail unless each equals the stored evaluation
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

const scriptDir = path.dirname(fileURLToPath(import.meta.url));
const repoRoot = path.resolve(scriptDir, '..', '..');

// The engine's settings: what makes the data reproducible.
export const ENGINE = { threads: 1, hashMb: 16, nodes: 100000 };
// The 16-bit form of src/chess/evaluation.h.
const MATE = 32000;
const MAX_MATE_MOVES = 1000;
const CENTIPAWN_LIMIT = 30000;

function parseArgs(argv) {
  const args = {
    library: path.join(repoRoot, 'src', 'chess', 'game_library_data.cpp'),
    out: path.join(repoRoot, 'src', 'chess', 'game_library_evaluations.cpp'),
    engine: fs.existsSync('/usr/games/stockfish') ? '/usr/games/stockfish' : 'stockfish',
    jobs: 4,
    sample: 0,
  };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--jobs') args.jobs = Math.max(1, Number(value()));
    else if (a === '--sample') args.sample = Math.max(1, Number(value()));
    else if (a === '--engine') args.engine = value();
    else if (a === '--out') args.out = path.resolve(value());
    else if (a === '--library') args.library = path.resolve(value());
    else throw new Error(`unknown option ${a}`);
  }
  return args;
}

// ---------------------------------------------------------------- the library

const cStrings = (text) => [...text.matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((m) => m[1].replace(/\\(.)/g, '$1'));

// The games of the generated library: players, year and coordinate moves.
export function readLibrary(cppText) {
  const start = cppText.indexOf('const HistoricalGame historicalGames[] = {');
  const end = cppText.indexOf('\n};', start);
  if (start < 0 || end < 0) throw new Error('no historicalGames table in the library source');
  const games = [];
  const record = /\n {4}\{("(?:[^"\\]|\\.)*"), ("(?:[^"\\]|\\.)*"), "(\d{4})", "([^"]*)", (?:true|false),((?:\s*"(?:[^"\\]|\\.)*")+)\}/g;
  for (const m of cppText.slice(start, end).matchAll(record)) {
    const moves = cStrings(m[5]).join('').split(' ').filter((s) => s);
    games.push({ white: cStrings(m[1])[0], black: cStrings(m[2])[0], year: m[3], moves, movesText: cStrings(m[5]).join('') });
  }
  return games;
}

// FNV-1a over the bytes of a game's move text: the C++ side computes the same
// to tell evaluations made for other moves.
export function movesFingerprint(text) {
  let h = 0x811c9dc5;
  for (const byte of Buffer.from(text, 'utf8')) {
    h ^= byte;
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return h >>> 0;
}

// ---------------------------------------------------------------- the engine

// One engine process answering one position at a time.
function startEngine(enginePath) {
  const child = spawn(enginePath, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: child.stdout });
  let waiting = null;
  let collected = [];
  lines.on('line', (line) => {
    collected.push(line);
    if (waiting && waiting.done(line)) {
      const w = waiting;
      waiting = null;
      const got = collected;
      collected = [];
      w.resolve(got);
    }
  });
  const failed = new Promise((_, reject) => {
    child.on('error', (e) => reject(new Error(`cannot run ${enginePath}: ${e.message}`)));
    child.on('exit', (code) => { if (waiting) reject(new Error(`${enginePath} ended (status ${code})`)); });
  });
  const ask = (text, done) => {
    const answer = new Promise((resolve) => { waiting = { resolve, done }; collected = []; });
    child.stdin.write(text + '\n');
    return Promise.race([answer, failed]);
  };
  return {
    async init() {
      const id = await ask('uci', (l) => l === 'uciok');
      await ask(`setoption name Threads value ${ENGINE.threads}\nsetoption name Hash value ${ENGINE.hashMb}\nisready`,
        (l) => l === 'readyok');
      return (id.find((l) => l.startsWith('id name ')) ?? 'id name unknown').slice(8);
    },
    // The evaluation of the position after the first plies moves, from White's side.
    async evaluate(moves, plies) {
      await ask('ucinewgame\nisready', (l) => l === 'readyok');
      const line = plies > 0 ? `position startpos moves ${moves.slice(0, plies).join(' ')}` : 'position startpos';
      const out = await ask(`${line}\ngo nodes ${ENGINE.nodes}`, (l) => l.startsWith('bestmove'));
      const info = out.filter((l) => l.startsWith('info') && / score /.test(l)).pop();
      if (!info) throw new Error(`no score for ${line}`);
      const score = / score (cp|mate) (-?\d+)/.exec(info);
      const whiteToMove = plies % 2 === 0;
      const sign = whiteToMove ? 1 : -1;
      if (score[1] === 'cp') return Math.max(-CENTIPAWN_LIMIT, Math.min(CENTIPAWN_LIMIT, sign * Number(score[2])));
      // mate k: the side to move mates in k (k > 0) or is mated in -k (0: mated now).
      const k = Number(score[2]);
      const whiteMates = k > 0 ? whiteToMove : !whiteToMove;
      const n = Math.min(Math.abs(k), MAX_MATE_MOVES);
      return whiteMates ? MATE - n : -(MATE - n);
    },
    stop() { child.stdin.end('quit\n'); },
  };
}

// Evaluates the positions ({game, ply}) with jobs engines; returns the values in order.
export async function evaluateAll(enginePath, games, positions, jobs, progress) {
  const engines = [];
  for (let i = 0; i < Math.min(jobs, positions.length); i++) engines.push(startEngine(enginePath));
  const names = await Promise.all(engines.map((e) => e.init()));
  const values = new Array(positions.length);
  let next = 0;
  let done = 0;
  await Promise.all(engines.map(async (engine) => {
    while (next < positions.length) {
      const i = next++;
      const { game, ply } = positions[i];
      values[i] = await engine.evaluate(games[game].moves, ply);
      if (progress && ++done % 500 === 0) progress(done, positions.length);
    }
  }));
  for (const e of engines) e.stop();
  return { values, engineName: names[0] };
}

// ---------------------------------------------------------------- the generated file

const settingsText = (name) =>
  `${name}, ${ENGINE.threads} thread, hash ${ENGINE.hashMb} MB, ${ENGINE.nodes} nodes a position, the hash cleared before each`;

export function renderCpp(games, evaluations, engineName) {
  const out = [];
  out.push('// Evaluations of the built-in games: the position after each ply, from White\'s');
  out.push('// side (chess/evaluation.h). Generated by tools/library/evaluate_library.mjs from');
  out.push('// src/chess/game_library_data.cpp with');
  out.push(`// ${settingsText(engineName)};`);
  out.push('// run the tool again instead of editing this file.');
  out.push('#include "chess/game_library.h"');
  out.push('');
  out.push('namespace {');
  games.forEach((g, i) => {
    out.push(`// ${i}: ${g.white} v ${g.black}, ${g.year}`);
    out.push(`const Evaluation game${i}[] = {`);
    const values = evaluations[i];
    for (let k = 0; k < values.length; k += 16) out.push(`    ${values.slice(k, k + 16).join(', ')},`);
    out.push('};');
  });
  out.push('}  // namespace');
  out.push('');
  out.push('const HistoricalEvaluations historicalEvaluations[] = {');
  games.forEach((g, i) => {
    const hash = '0x' + movesFingerprint(g.movesText).toString(16).padStart(8, '0') + 'u';
    out.push(`    {game${i}, ${evaluations[i].length}, ${hash}},`);
  });
  out.push('};');
  out.push('const size_t historicalEvaluationCount = sizeof(historicalEvaluations) / sizeof(historicalEvaluations[0]);');
  return out.join('\n') + '\n';
}

// The stored evaluations per game, read back from the generated file.
export function readEvaluations(cppText) {
  const stored = [];
  for (const m of cppText.matchAll(/const Evaluation game(\d+)\[\] = \{([^}]*)\};/g)) {
    stored[Number(m[1])] = m[2].split(',').map((s) => s.trim()).filter((s) => s).map(Number);
  }
  const header = /\/\/ (.*), \d+ thread,/.exec(cppText);
  return { stored, engineName: header ? header[1] : '' };
}

// ---------------------------------------------------------------- main

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const games = readLibrary(fs.readFileSync(args.library, 'utf8'));
  if (games.length === 0) throw new Error(`no games read from ${args.library}`);
  const all = games.flatMap((g, game) => g.moves.map((_, k) => ({ game, ply: k + 1 })));

  if (args.sample) {
    const { stored, engineName } = readEvaluations(fs.readFileSync(args.out, 'utf8'));
    // Positions spread evenly over the whole library, the same every run.
    const step = all.length / args.sample;
    const sample = Array.from({ length: args.sample }, (_, i) => all[Math.floor(i * step + step / 2)]);
    const started = Date.now();
    const { values, engineName: running } = await evaluateAll(args.engine, games, sample, args.jobs);
    let mismatches = 0;
    sample.forEach(({ game, ply }, i) => {
      const want = stored[game]?.[ply - 1];
      if (values[i] !== want) {
        mismatches++;
        console.error(`game ${game} ply ${ply}: stored ${want}, the engine now says ${values[i]}`);
      }
    });
    console.log(`${sample.length - mismatches} of ${sample.length} sampled positions agree ` +
      `(${((Date.now() - started) / 1000).toFixed(1)} s; stored with ${engineName}, evaluated with ${running})`);
    process.exit(mismatches ? 1 : 0);
  }

  const started = Date.now();
  const { values, engineName } = await evaluateAll(args.engine, games, all, args.jobs,
    (done, total) => console.log(`  ${done} of ${total} positions`));
  const evaluations = games.map(() => []);
  all.forEach(({ game }, i) => evaluations[game].push(values[i]));
  const text = renderCpp(games, evaluations, engineName);
  fs.writeFileSync(args.out, text);
  const seconds = (Date.now() - started) / 1000;
  console.log(`${all.length} positions of ${games.length} games evaluated in ${seconds.toFixed(0)} s with ${args.jobs} engines ` +
    `(${settingsText(engineName)}); wrote ${path.relative(repoRoot, args.out)}, ${text.length} bytes`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().catch((e) => {
    console.error(`error: ${e.message}`);
    process.exit(1);
  });
}
