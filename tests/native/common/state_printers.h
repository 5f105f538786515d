/*
 * A phase prints as its number and a piece kind as its name; PrintTo serves gtest's own value
 * output and puts "phase " in front of the number, operator<< serves hand-built messages.
 */
#pragma once
// How gtest prints the program's enumerations in failure messages.
#include <ostream>

#include "chess/chess_state.h"
#include "geometry/scene.h"

inline void PrintTo(GamePhase phase, std::ostream* os) { *os << "phase " << static_cast<int64_t>(phase); }
inline void PrintTo(PieceKind kind, std::ostream* os) { *os << pieceKindName(kind); }
inline std::ostream& operator<<(std::ostream& os, GamePhase phase) { return os << static_cast<int64_t>(phase); }
inline std::ostream& operator<<(std::ostream& os, PieceKind kind) { return os << pieceKindName(kind); }
