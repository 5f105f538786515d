// Builds src/chess/game_library_data.cpp, the built-in library of historical games.
//
// Input: the game collection (historical-games.pgn with SAN movetext and
// historical-games-uci.txt with the same games as coordinate moves) and the
// curation table curation.json beside this script (which games are played, in
// which order, and the cleaned player, event and place texts).
//
// Every game is replayed with chess.js from its SAN; the coordinate moves must
// match that replay move for move, and the checkmate flag is taken from the
// final position. The library's constraints are checked before anything is
// written, and its statistics are printed.
//
// Usage: node build_library.mjs [--reference DIR] [--out FILE] [--check]
//   --reference  folder of the collection (default: ../shared/reference from the repository root)
//   --out        output file (default: src/chess/game_library_data.cpp in the repository)
//   --check      write nothing; fail when the output file differs from what would be written
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Chess } from 'chess.js';

const scriptDir = path.dirname(fileURLToPath(import.meta.url));
const repoRoot = path.resolve(scriptDir, '..', '..');

// Limits of the library's records, in bytes of UTF-8 where texts are concerned.
export const LIMITS = {
  gameCount: 200,
  nameMin: 3, nameMax: 33,
  yearMin: 1783, yearMax: 2021,
  eventMax: 41,
  locationMin: 4, locationMax: 37,
  movesMin: 23, movesMax: 271,
};
const RESULTS = new Set(['1-0', '0-1', '*']);
const MOVE_RE = /^[a-h][1-8][a-h][1-8][qrbn]?$/;

function parseArgs(argv) {
  const args = {
    reference: path.resolve(repoRoot, '..', 'shared', 'reference'),
    out: path.join(repoRoot, 'src', 'chess', 'game_library_data.cpp'),
    curation: path.join(scriptDir, 'curation.json'),
    check: false,
  };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--check') args.check = true;
    else if (a === '--reference' || a === '--out' || a === '--curation') {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      args[a.slice(2)] = path.resolve(argv[++i]);
    } else if (!a.startsWith('--')) args.reference = path.resolve(a);
    else throw new Error(`unknown option ${a}`);
  }
  return args;
}

// ---------------------------------------------------------------- reading

export function parsePgn(text) {
  const games = [];
  let headers = null;
  let movetext = [];
  const flush = () => {
    if (headers) games.push({ headers, movetext: movetext.join(' ') });
    headers = null;
    movetext = [];
  };
  for (const raw of text.split(/\r?\n/)) {
    const line = raw.trim();
    const tag = /^\[(\w+)\s+"(.*)"\]$/.exec(line);
    if (tag) {
      if (headers && movetext.length) flush();
      if (!headers) headers = {};
      headers[tag[1]] = tag[2].replace(/\\(["\\])/g, '$1');
    } else if (line && headers) {
      movetext.push(line);
    }
  }
  flush();
  return games;
}

// SAN tokens of a movetext: no move numbers, comments, variations, NAGs or result.
export function sanTokens(movetext) {
  let t = movetext.replace(/\{[^}]*\}/g, ' ').replace(/;[^\n]*/g, ' ');
  while (/\([^()]*\)/.test(t)) t = t.replace(/\([^()]*\)/g, ' ');
  return t.split(/\s+/)
    .map((s) => s.replace(/^\d+\.(\.\.)?/, ''))
    .filter((s) => s && !/^\$\d+$/.test(s) && !['1-0', '0-1', '1/2-1/2', '*'].includes(s));
}

export function parseUci(text) {
  const games = [];
  let current = null;
  for (const raw of text.split(/\r?\n/)) {
    const line = raw.trim();
    if (!line) continue;
    if (line.startsWith('#')) {
      const f = line.slice(1).split('|').map((s) => s.trim());
      if (f.length !== 8) throw new Error(`bad header line: ${line}`);
      const mate = /^mate=(true|false)$/.exec(f[7]);
      if (!mate) throw new Error(`bad mate field: ${line}`);
      current = {
        index: Number(f[0]), white: f[1], black: f[2], year: f[3], event: f[4], site: f[5],
        result: f[6], mate: mate[1] === 'true', moves: [],
      };
      games.push(current);
    } else {
      if (!current) throw new Error(`moves before the first header: ${line}`);
      current.moves.push(...line.split(/\s+/));
    }
  }
  return games;
}

// ---------------------------------------------------------------- validation

// Replays a game's SAN with chess.js. Returns its coordinate moves, the final
// checkmate and counts of castlings, en-passant captures and promotions.
export function replaySan(tokens) {
  const chess = new Chess();
  const moves = [];
  const counts = { castles: 0, kingSide: 0, queenSide: 0, enPassants: 0, promotions: [] };
  for (const san of tokens) {
    let m;
    try {
      m = chess.move(san, { strict: true });
    } catch (e) {
      throw new Error(`illegal SAN "${san}" after ${moves.length} moves: ${e.message}`);
    }
    moves.push(m.from + m.to + (m.promotion ?? ''));
    if (m.flags.includes('k')) { counts.castles++; counts.kingSide++; }
    if (m.flags.includes('q')) { counts.castles++; counts.queenSide++; }
    if (m.flags.includes('e')) counts.enPassants++;
    if (m.promotion) counts.promotions.push(m.promotion);
  }
  return { moves, checkmate: chess.isCheckmate(), ...counts };
}

// The move reading of the game driver, on a board of its own: the from square
// holds a piece of the side to move; castling is a king moving two files with
// a rook in the corner; en passant is a pawn moving diagonally to an empty
// square beside an enemy pawn; no piece captures one of its own colour.
export function replayReadingRules(moves) {
  const board = new Array(64).fill(null);
  const back = ['R', 'N', 'B', 'Q', 'K', 'B', 'N', 'R'];
  for (let f = 0; f < 8; f++) {
    board[f] = { kind: back[f], white: true };
    board[8 + f] = { kind: 'P', white: true };
    board[48 + f] = { kind: 'P', white: false };
    board[56 + f] = { kind: back[f], white: false };
  }
  const sq = (t) => (t.charCodeAt(1) - 49) * 8 + (t.charCodeAt(0) - 97);
  let whiteToMove = true;
  moves.forEach((text, i) => {
    const fail = (why) => { throw new Error(`move ${i + 1} "${text}": ${why}`); };
    if (!MOVE_RE.test(text)) fail('not a coordinate move');
    const from = sq(text.slice(0, 2));
    const to = sq(text.slice(2, 4));
    const piece = board[from];
    if (!piece) fail('from square empty');
    if (piece.white !== whiteToMove) fail('piece of the wrong colour');
    let captureSquare = to;
    if (piece.kind === 'K' && Math.abs((to % 8) - (from % 8)) === 2) {
      const base = from - (from % 8);
      const [rookFrom, rookTo] = from < to ? [base + 7, base + 5] : [base, base + 3];
      if (!board[rookFrom] || board[rookFrom].kind !== 'R') fail('castling without a rook');
      board[rookTo] = board[rookFrom];
      board[rookFrom] = null;
    } else if (piece.kind === 'P' && !board[to] && (to % 8) !== (from % 8)) {
      captureSquare = from - (from % 8) + (to % 8);
      const victim = board[captureSquare];
      if (!victim || victim.kind !== 'P' || victim.white === piece.white) fail('en passant without a pawn');
    }
    const captured = board[captureSquare];
    if (captured && captured.white === piece.white) fail('captures its own piece');
    board[captureSquare] = null;
    board[from] = null;
    board[to] = text.length > 4 ? { kind: text[4].toUpperCase(), white: piece.white } : piece;
    whiteToMove = !whiteToMove;
  });
}

const utf8Bytes = (s) => Buffer.byteLength(s, 'utf8');
const isWellFormed = (s) => Buffer.from(s, 'utf8').toString('utf8') === s && !/[\u0000-\u001f\u007f]/.test(s);

// Problems of one finished record; an empty list when it keeps every constraint.
export function recordProblems(r) {
  const p = [];
  for (const [field, text] of [['White', r.white], ['Black', r.black]]) {
    const n = utf8Bytes(text);
    if (n < LIMITS.nameMin || n > LIMITS.nameMax) p.push(`${field} "${text}" is ${n} bytes`);
    // One player per name: a slash is the collection's separator of several.
    if (text.includes('/')) p.push(`${field} "${text}" lists several names with a slash`);
  }
  if (!/^\d{4}$/.test(r.year)) p.push(`year "${r.year}" is not four digits`);
  else if (Number(r.year) < LIMITS.yearMin || Number(r.year) > LIMITS.yearMax) {
    p.push(`year ${r.year} is outside ${LIMITS.yearMin}..${LIMITS.yearMax}`);
  }
  if (!RESULTS.has(r.result)) p.push(`result "${r.result}"`);
  if (r.mate && r.result === '*') p.push('mate without a decisive result');
  if (utf8Bytes(r.event) > LIMITS.eventMax) p.push(`event "${r.event}" is ${utf8Bytes(r.event)} bytes`);
  const loc = utf8Bytes(r.location);
  if (loc < LIMITS.locationMin || loc > LIMITS.locationMax) p.push(`location "${r.location}" is ${loc} bytes`);
  for (const [field, text] of [['White', r.white], ['Black', r.black], ['event', r.event], ['location', r.location]]) {
    if (!isWellFormed(text)) p.push(`${field} "${text}" is not clean UTF-8 text`);
    if (text !== text.trim() || /\s{2}/.test(text)) p.push(`${field} "${text}" has stray white space`);
  }
  // Leftovers of database codes: round or match numbers, ordinal counters,
  // abbreviations of countries and events, unknown markers.
  const codes = /(\?|\bm\d*\b|\d+(st|nd|rd|th)\b|\b(olm|op|ch|prel|sf\d*|qf\d*|URS|NLD|GER|ENG|RUS|CCC|KK\d)\b|Candidats|')/;
  for (const [field, text] of [['event', r.event], ['location', r.location]]) {
    if (codes.test(text)) p.push(`${field} "${text}" still holds a code`);
  }
  if (r.moves.length < LIMITS.movesMin || r.moves.length > LIMITS.movesMax) p.push(`${r.moves.length} moves`);
  const bad = r.moves.find((m) => !MOVE_RE.test(m));
  if (bad) p.push(`move text "${bad}"`);
  return p;
}

// ---------------------------------------------------------------- building

export function buildLibrary(pgnText, uciText, curation) {
  const pgn = parsePgn(pgnText);
  const uci = parseUci(uciText);
  if (pgn.length !== uci.length) throw new Error(`PGN has ${pgn.length} games, coordinate file ${uci.length}`);

  const problems = [];
  const checked = new Map();
  uci.forEach((u, i) => {
    const g = pgn[i];
    const where = `game ${u.index}`;
    if (u.index !== i + 1) problems.push(`${where}: numbered out of order`);
    const h = g.headers;
    if (h.White !== u.white || h.Black !== u.black || h.Result !== u.result || !String(h.Date).startsWith(u.year)) {
      problems.push(`${where}: PGN and coordinate headers differ`);
    }
    let replay;
    try {
      replay = replaySan(sanTokens(g.movetext));
    } catch (e) {
      problems.push(`${where}: ${e.message}`);
      return;
    }
    if (replay.moves.join(' ') !== u.moves.join(' ')) problems.push(`${where}: coordinate moves differ from the SAN replay`);
    if (replay.checkmate !== u.mate) problems.push(`${where}: recorded mate=${u.mate}, replay says ${replay.checkmate}`);
    checked.set(u.index, { u, replay });
  });

  // Every recorded game is either chosen or dropped with a reason, once.
  const seen = new Set();
  for (const entry of [...curation.games, ...curation.dropped]) {
    if (seen.has(entry.ref)) problems.push(`curation names game ${entry.ref} twice`);
    seen.add(entry.ref);
    const c = checked.get(entry.ref);
    if (!c) { problems.push(`curation names unknown or broken game ${entry.ref}`); continue; }
    const rec = `${c.u.white} - ${c.u.black}, ${c.u.year}`;
    if (entry.record !== rec) problems.push(`curation game ${entry.ref} is "${entry.record}", the collection has "${rec}"`);
  }
  for (const u of uci) if (!seen.has(u.index)) problems.push(`game ${u.index} is neither chosen nor dropped`);

  const player = (name) => curation.players[name] ?? name;
  const records = [];
  for (const entry of curation.games) {
    const c = checked.get(entry.ref);
    if (!c) continue;
    const r = {
      ref: entry.ref,
      white: player(c.u.white), black: player(c.u.black),
      year: entry.year ?? c.u.year, result: c.u.result, mate: c.replay.checkmate,
      event: entry.event, location: entry.location,
      moves: c.replay.moves, replay: c.replay,
    };
    // A corrected year may only move a game within its event's span of two years.
    if (entry.year !== undefined && (entry.year === c.u.year || Math.abs(Number(entry.year) - Number(c.u.year)) !== 1)) {
      problems.push(`game ${entry.ref}: corrected year ${entry.year} against the recorded ${c.u.year}`);
    }
    for (const p of recordProblems(r)) problems.push(`game ${entry.ref}: ${p}`);
    try {
      replayReadingRules(r.moves);
    } catch (e) {
      problems.push(`game ${entry.ref}: ${e.message}`);
    }
    records.push(r);
  }
  if (records.length !== LIMITS.gameCount) problems.push(`${records.length} games chosen, ${LIMITS.gameCount} wanted`);
  const byMoves = new Map();
  for (const r of records) {
    const key = r.moves.join(' ');
    if (byMoves.has(key)) problems.push(`games ${byMoves.get(key)} and ${r.ref} have the same moves`);
    byMoves.set(key, r.ref);
  }
  return { records, problems };
}

export function statistics(records) {
  const players = new Set(records.flatMap((r) => [r.white, r.black]));
  const years = records.map((r) => Number(r.year));
  const lengths = records.map((r) => r.moves.length);
  const count = (f) => records.reduce((n, r) => n + f(r), 0);
  const centuries = {};
  for (const y of years) {
    const c = `${Math.floor(y / 100)}00s`;
    centuries[c] = (centuries[c] ?? 0) + 1;
  }
  const promotions = records.flatMap((r) => r.replay.promotions);
  return {
    games: records.length,
    distinctPlayers: players.size,
    years: `${Math.min(...years)}-${Math.max(...years)}`,
    centuries,
    results: Object.fromEntries(['1-0', '0-1', '*'].map((res) => [res, count((r) => r.result === res)])),
    mates: count((r) => r.mate),
    castlings: count((r) => r.replay.castles),
    gamesWithCastling: count((r) => r.replay.castles > 0),
    enPassants: count((r) => r.replay.enPassants),
    promotions: promotions.length,
    promotionLetters: promotions.reduce((o, l) => ({ ...o, [l]: (o[l] ?? 0) + 1 }), {}),
    moves: { min: Math.min(...lengths), mean: Number((lengths.reduce((a, b) => a + b, 0) / lengths.length).toFixed(1)), max: Math.max(...lengths) },
    emptyEvents: count((r) => r.event === ''),
    distinctEvents: new Set(records.map((r) => r.event).filter((e) => e)).size,
    distinctLocations: new Set(records.map((r) => r.location)).size,
    nonAsciiTexts: new Set(records.flatMap((r) => [r.white, r.black, r.event, r.location]).filter((t) => /[^\x00-\x7f]/.test(t))).size,
  };
}

// ---------------------------------------------------------------- writing

const cString = (s) => '"' + s.replace(/\\/g, '\\\\').replace(/"/g, '\\"') + '"';

export function renderCpp(records) {
  const out = [];
  out.push('// The built-in library of historical games and their events and places.');
  out.push('// Generated by tools/library/build_library.mjs from the curated game collection');
  out.push('// (tools/library/curation.json); edit the curation and run the tool again instead');
  out.push('// of editing this file. Texts are UTF-8.');
  out.push('#include "chess/game_library.h"');
  out.push('');
  out.push('const HistoricalGame historicalGames[] = {');
  records.forEach((r, i) => {
    out.push(`    // ${i}`);
    out.push(`    {${cString(r.white)}, ${cString(r.black)}, ${cString(r.year)}, ${cString(r.result)}, ${r.mate},`);
    const lines = [];
    for (let k = 0; k < r.moves.length; k += 16) lines.push(r.moves.slice(k, k + 16).join(' '));
    lines.forEach((line, k) => {
      const last = k === lines.length - 1;
      out.push(`     ${cString(last ? line : line + ' ')}${last ? '},' : ''}`);
    });
  });
  out.push('};');
  out.push('const size_t historicalGameCount = sizeof(historicalGames) / sizeof(historicalGames[0]);');
  out.push('');
  out.push('const HistoricalEventInfo historicalEvents[] = {');
  records.forEach((r, i) => {
    out.push(`    {${cString(r.event)}, ${cString(r.location)}},  // ${i}: ${r.white} v ${r.black}, ${r.year}`);
  });
  out.push('};');
  out.push('const size_t historicalEventCount = sizeof(historicalEvents) / sizeof(historicalEvents[0]);');
  return out.join('\n') + '\n';
}

function main() {
  const args = parseArgs(process.argv.slice(2));
  const pgnText = fs.readFileSync(path.join(args.reference, 'historical-games.pgn'), 'utf8');
  const uciText = fs.readFileSync(path.join(args.reference, 'historical-games-uci.txt'), 'utf8');
  const curation = JSON.parse(fs.readFileSync(args.curation, 'utf8'));
  const { records, problems } = buildLibrary(pgnText, uciText, curation);
  if (problems.length) {
    for (const p of problems) console.error(`error: ${p}`);
    process.exit(1);
  }
  const text = renderCpp(records);
  const stats = statistics(records);
  console.log('Library statistics:');
  for (const [k, v] of Object.entries(stats)) console.log(`  ${k}: ${typeof v === 'object' ? JSON.stringify(v) : v}`);
  if (args.check) {
    const current = fs.existsSync(args.out) ? fs.readFileSync(args.out, 'utf8') : '';
    if (current !== text) {
      console.error(`error: ${path.relative(repoRoot, args.out)} is out of date; run the tool without --check`);
      process.exit(1);
    }
    console.log(`${path.relative(repoRoot, args.out)} is up to date`);
  } else {
    fs.writeFileSync(args.out, text);
    console.log(`wrote ${path.relative(repoRoot, args.out)}`);
  }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main();
