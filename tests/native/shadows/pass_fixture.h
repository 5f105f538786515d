#pragma once
// A view's description for the shadow and reflection passes' tests: the
// default settings, no pieces until a test adds them, one small closed mesh.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "draw/frame_description.h"
#include "gl_recorder.h"
#include "saver/run.h"

class BoardPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();
        installGlRecorder();
        mesh.Faces = {{{0, 0, 0.5}, {0.3, 0, 0.5}, {0, 0.3, 1}}};
        mesh.Closed = true;
    }
    void TearDown() override { resetRunState(); }

    // A board piece of that mesh standing at `pos`.
    DrawnPiece piece(Vec3 pos, double alpha = 1, bool hidden = false) const {
        DrawnPiece p;
        p.Mesh = &mesh;
        p.Pose.Pos = pos;
        p.Visual.Alpha = alpha;
        p.Visual.Hidden = hidden;
        return p;
    }

    Settings settings;
    Mesh mesh;
    FrameDescription frame{settings};
};
