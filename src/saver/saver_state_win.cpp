/*
 * Holds the shared saver record; a reset also restarts its StartTime.
 */
#include "saver/saver_state.h"

SaverState saver;

void resetSaverState() { saver = SaverState{}; }
