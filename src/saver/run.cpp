/*
 * Starts a run from currentSettings, which must therefore be loaded beforehand, and puts the
 * shared state records back to their initial values.
 */
#include "saver/run.h"

#include "app/settings.h"
#include "chess/chess_state.h"
#include "chess/game_driver.h"
#include "geometry/scene.h"
#include "hand/hand_pose.h"
#include "title/title_state.h"

void startRun() {
    buildScene();
    if (currentSettings.ShowMovingHand) buildHandPoses();
    initChessGame(0);
}

void resetRunState() {
    currentSettings = Settings{};
    resetSceneState();
    resetChessState();
    resetTitleState();
    resetHandState();
}
