/*
 * Fills the shared state records from the current settings, or puts them back to their defaults.
 */
#include "saver/run.h"

#include "app/games_choice.h"
#include "app/settings.h"
#include "chess/chess_state.h"
#include "chess/game_driver.h"
#include "chess/user_games.h"
#include "draw/mesh_lists.h"
#include "frame/board_sets.h"
#include "frame/frame.h"
#include "geometry/scene.h"
#include "hand/hand_pose.h"
#include "hand/hand_state.h"
#include "title/title_state.h"

// The settings and the games choice must be loaded before this call, which reads both.
void startRun() {
    buildScene(sceneOptions(currentSettings));
    chess.Options = gameOptions(currentSettings);
    if (currentSettings.ShowMovingHand) buildHandPoses();
    startReadingUserGames(currentGamesChoice);
    initChessGame(0);
}

// The settings return to defaults too, so a test sets its own between this and startRun.
void resetRunState() {
    currentSettings = Settings{};
    currentGamesChoice = GamesChoice{};
    resetUserGamesState();
    resetSceneState();
    resetChessState();
    resetTitleState();
    resetHandState();
    resetFrameState();
    resetMeshListState();
    resetBoardTextureState();
}
