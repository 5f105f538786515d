#include "pieces/wire_pass.h"

#include "app/settings.h"
#include "draw/gl_draw.h"
#include "draw/mesh_lists.h"
#include "geometry/line_sides.h"
#include "pieces/lighting.h"
#include "pieces/piece_pose.h"

namespace {
void drawPieceLines(const FrameDescription& frame, const DrawnPiece& piece) {
    gl.PushMatrix();
    applyPiecePoseGL(piece.Pose);
    callMeshListGL(frame.SceneSerial, *piece.Mesh, MeshSending::Lines);
    gl.PopMatrix();
}

bool drawable(const DrawnPiece& piece) {
    return !piece.Visual.Hidden && piece.Visual.Alpha > 0.001 && piece.Mesh;
}

void glowLineColour(double alpha) { glColorRGBA(kGlowLineColour[0], kGlowLineColour[1], kGlowLineColour[2], alpha); }
}  // namespace

void drawLinesOverSolidGL(uint64_t sceneSerial, const Mesh& mesh, const Vec3* eye, std::vector<double>& shown) {
    if (!mesh.Closed || !eye) {
        callMeshListGL(sceneSerial, mesh, MeshSending::Lines);
        return;
    }
    shown.clear();
    appendShownLines(mesh, *eye, kHiddenLineMargin, shown);
    gl.VertexPointer(3, GL_DOUBLE, 0, shown.data());
    gl.DrawArrays(GL_LINES, 0, GLsizei(shown.size() / 3));
}

void drawPieceWireOverlayGL(const FrameDescription& frame) {
    const Settings& s = frame.Settings;
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.LineWidth(float(s.WireframeThickness));
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    // The solids are drawn: the lines that a closed piece's front hides are
    // left out, the others sent from an array of the frame.
    const Vec3 boardEye = pointInBoardFrame(frame.BoardAngle, frame.Camera.Eye);
    std::vector<double> shown;
    gl.EnableClientState(GL_VERTEX_ARRAY);

    // The colour and blending are set when they change from the piece before.
    PieceMaterial current;
    bool colourSet = false;
    for (const DrawnPiece& piece : frame.Pieces) {
        if (!drawable(piece)) continue;
        const double a = piece.Visual.Alpha * double(s.WireOverlayOpacity) / 100.0;
        if (a <= 0.001) continue;

        const PieceMaterial colour{piece.White, piece.Visual.Glow, a};
        if (!colourSet || !(colour == current)) {
            setBlendForAlpha(a);
            if (piece.Visual.Glow)
                glowLineColour(a);
            else if (piece.White)
                glColorRGBA(1, 1, 1, a);
            else
                glColorRGBA(0.48, 0.48, 0.48, a);
            current = colour;
            colourSet = true;
        }
        gl.PushMatrix();
        applyPiecePoseGL(piece.Pose);
        const Vec3 eye = pointInPieceFrame(piece.Pose, boardEye);
        drawLinesOverSolidGL(frame.SceneSerial, *piece.Mesh, &eye, shown);
        gl.PopMatrix();
    }

    gl.DisableClientState(GL_VERTEX_ARRAY);
    gl.PopMatrix();
    gl.Disable(GL_BLEND);
}

void beginInverseLinePassGL(const FrameDescription& frame) {
    gl.Disable(GL_LIGHTING);
    gl.LineWidth(float(frame.Settings.WireframeThickness));
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    gl.Enable(GL_COLOR_LOGIC_OP);
    gl.LogicOp(GL_XOR);
    gl.LineStipple(1, kBlackLineStipple);
}

// Stippling stays as it was last set, so this is called for every piece and not just when the side
// changes.
void setSideLinesGL(bool white) {
    if (white)
        gl.Disable(GL_LINE_STIPPLE);
    else
        gl.Enable(GL_LINE_STIPPLE);
}

// Leaves the board's matrix pushed, so a caller can draw more lines in the same place before
// popping it.
void endInverseLinePassGL() {
    gl.Disable(GL_LINE_STIPPLE);
    gl.Disable(GL_COLOR_LOGIC_OP);
}

void drawWirePiecesInverseGL(const FrameDescription& frame) {
    // Exclusive-or loop: every line inverts the pixels beneath it; a fading
    // piece exclusive-ors a darker grey and so shows weaker.
    beginInverseLinePassGL(frame);
    PieceMaterial current;  // the grey and the dotting, set when they change
    bool set = false;
    for (const DrawnPiece& piece : frame.Pieces) {
        if (!drawable(piece) || piece.Visual.Glow) continue;
        const PieceMaterial lines{piece.White, false, piece.Visual.Alpha};
        if (!set || lines.Alpha != current.Alpha) glColor(piece.Visual.Alpha);
        if (!set || lines.White != current.White) setSideLinesGL(piece.White);
        current = lines;
        set = true;
        drawPieceLines(frame, piece);
    }
    endInverseLinePassGL();

    // Glow loop: the piece about to burst is drawn in plain red afterwards.
    for (const DrawnPiece& piece : frame.Pieces) {
        if (!drawable(piece) || !piece.Visual.Glow) continue;
        setBlendForAlpha(piece.Visual.Alpha);
        glowLineColour(piece.Visual.Alpha);
        drawPieceLines(frame, piece);
    }

    gl.Disable(GL_BLEND);
    gl.PopMatrix();
}
