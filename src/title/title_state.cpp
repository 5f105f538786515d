/*
 * Defines the one shared title record and its reset to defaults.
 */
#include "title/title_state.h"

TitleState titleState;

void resetTitleState() { titleState = TitleState{}; }
