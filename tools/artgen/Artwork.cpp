/*
 * Draws each art layer of the editor window onto an ArtCanvas, placing every element from the
 * layout table's bounds so the art and the controls stay aligned. The geometry section derives the
 * honeycomb plate hexagons, wells, screens and panels from that layout. The drawing helpers cast
 * each drop shadow before the fill that covers it, and add each inner shadow after the fill it
 * darkens. drawArtResource chooses what to draw from the resource number; only the background
 * comes back without alpha.
 */
#include "Artwork.h"

#include "ArtCanvas.h"
#include "ArtText.h"
#include "editor/EditorLayout.h"

#include <cmath>
#include <stdexcept>

namespace subrava::artgen
{
namespace
{
using namespace subrava::layout;
using juce::Colour;
using juce::Path;
using Point = juce::Point<float>;
using Rect = juce::Rectangle<float>;

constexpr float pi = juce::MathConstants<float>::pi;
constexpr float tan30 = 0.57735027f;

//==========================================================================
// Palette

namespace palette
{
const Colour panelTop { 0xff24272d };
const Colour panelBottom { 0xff141519 };
const Colour plateTop { 0xfffdfdfe };
const Colour plateBottom { 0xffe2e4e8 };
const Colour recessTop { 0xffb4b9c1 };
const Colour recessBottom { 0xfff6f7f9 };
const Colour wellTop { 0xff0e0f12 };
const Colour wellBottom { 0xff22252a };
const Colour knobTrack { 0xff353942 };
const Colour capTop { 0xff4a4f58 };
const Colour capBottom { 0xff24272c };
const Colour screen { 0xff0b0c0e };
const Colour bezelTop { 0xff2f333a };
const Colour bezelBottom { 0xff1b1d21 };
const Colour darkInk { 0xff1c1f24 };
const Colour captionInk { 0xff60666f };
const Colour gearInk { 0xff4d525b };
const Colour lightInk { 0xfff1f2f4 };
const Colour panelCaption { 0xff9ba1ab };
const Colour dimCaption { 0xff7c828c };
const Colour accent { 0xffff2d4b };
} // namespace palette

//==========================================================================
// Text styles (capital height and letter spacing in window pixels)

const TextStyle plateTitleStyle { Weight::bold, 7.6f, 0.16f };
const TextStyle knobCaptionStyle { Weight::semiBold, 5.4f, 0.14f };
const TextStyle panelCaptionStyle { Weight::semiBold, 5.4f, 0.2f };
const TextStyle productNameStyle { Weight::bold, 19.0f, 0.14f };
const TextStyle productLineStyle { Weight::semiBold, 6.6f, 0.62f };

//==========================================================================
// Geometry of the art, anchored on the layout

// The plates are hexagons with flat tops and bottoms whose slanted sides run at 30 degrees from
// the vertical, as in a honeycomb: the bass stack's lower right side runs parallel to the left
// FX plate's upper left side, plateGap apart (and the sub engine's lower left side to the right FX
// plate's upper right side); the FX plates' side points are as far apart as those seams are wide
// measured across.
struct Hexagon
{
    // Half-widths are measured from centreX: halfTop at top, halfPoint at pointY where the side
    // corners are, and halfBottom at bottom. y grows downwards.
    float centreX, top, pointY, bottom, halfTop, halfPoint, halfBottom;
};

constexpr float plateGap = 8.0f;                    // between neighbouring plates, measured square to their sides
// Dividing by cos 30 degrees turns a gap measured square to a side slanted 30 degrees from
// vertical into a horizontal distance: 8 / 0.866 is about 9.24.
constexpr float seamOffset = plateGap / 0.8660254f; // the same gap measured horizontally

Hexagon fxPlateShape (Plate plate)
{
    const auto popupButton = popupButtonBounds (plate);
    Hexagon h {};
    h.centreX = visualizerBounds (plate).getCentreX();
    // The top edge is 8 above the popup button, so the gear drawn on the button lies inside the
    // plate.
    h.top = (float) popupButton.y - 8.0f;
    h.halfTop = 28.5f;
    // Neighbouring FX slots' side points are one centre spacing apart, less seamOffset. With
    // centres 200 apart, halfPoint is 0.5 x (200 - 9.24), about 95.4.
    h.halfPoint = 0.5f * (visualizerBounds (Plate::fxSlot1).getCentreX() - visualizerBounds (Plate::fxSlot0).getCentreX() - seamOffset);
    // The upper sides widen by tan30 for each pixel of drop, so the side points sit (halfPoint -
    // halfTop) / tan30 below the top.
    h.pointY = h.top + (h.halfPoint - h.halfTop) / tan30;
    h.bottom = (float) visualizerBounds (plate).getBottom() + 14.0f;
    // Below the points the sides narrow again at the same slope down to the bottom.
    h.halfBottom = h.halfPoint - tan30 * (h.bottom - h.pointY);
    return h;
}

Hexagon fixedPlateShape (Plate plate)
{
    const auto isBassStack = plate == Plate::bassStack;
    // The bass stack meets the first FX slot and the sub engine the third. The neighbour is
    // computed first because this plate's lower side is fitted to it.
    const auto neighbour = fxPlateShape (isBassStack ? Plate::fxSlot0 : Plate::fxSlot2);
    const auto popupButton = popupButtonBounds (plate);

    Hexagon h {};
    h.centreX = visualizerBounds (plate).getCentreX();
    h.top = (float) popupButton.y - 9.0f;
    // Unlike the FX plates, here pointY is fixed by the knobs and halfPoint is derived, so the
    // lower slanted side passes through the seam.
    h.pointY = (float) knobBounds (plate, Column::own).getCentreY() - 14.0f;
    h.bottom = (float) knobBounds (plate, Column::in).getBottom() + 18.0f;

    // The seam: this plate's lower side, seamOffset from the neighbour's upper side.
    const auto neighbourEdgeAtTop = isBassStack ? neighbour.centreX - neighbour.halfTop
                                                : neighbour.centreX + neighbour.halfTop;
    // This is where this plate's lower side must cross the neighbour's top height: seamOffset
    // beyond the neighbour's upper corner, to the left for the bass stack and to the right for the
    // sub engine.
    const auto ownEdgeAtNeighbourTop = isBassStack ? neighbourEdgeAtTop - seamOffset : neighbourEdgeAtTop + seamOffset;
    // Below pointY the half-width is halfPoint - tan30 x (y - pointY). Setting it to the seam's
    // distance from centreX at y = neighbour.top and solving gives halfPoint.
    h.halfPoint = std::abs (ownEdgeAtNeighbourTop - h.centreX) + tan30 * (neighbour.top - h.pointY);
    // halfTop and halfBottom follow from halfPoint along the 30 degree sides.
    h.halfTop = h.halfPoint - tan30 * (h.pointY - h.top);
    h.halfBottom = h.halfPoint - tan30 * (h.bottom - h.pointY);
    return h;
}

Hexagon plateShape (Plate plate)
{
    // Only the bass stack and the sub engine get the fitted shape; every other plate is treated as
    // an FX slot.
    return plate == Plate::bassStack || plate == Plate::subEngine ? fixedPlateShape (plate) : fxPlateShape (plate);
}

Path hexagonPath (const Hexagon& h, float cornerRadius)
{
    Path p;
    // Corners run top left, top right, right point, bottom right, bottom left and left point.
    p.startNewSubPath (h.centreX - h.halfTop, h.top);
    p.lineTo (h.centreX + h.halfTop, h.top);
    p.lineTo (h.centreX + h.halfPoint, h.pointY);
    p.lineTo (h.centreX + h.halfBottom, h.bottom);
    p.lineTo (h.centreX - h.halfBottom, h.bottom);
    p.lineTo (h.centreX - h.halfPoint, h.pointY);
    p.closeSubPath();
    // Rounding is applied to the closed hexagon, so all six corners get cornerRadius.
    return p.createPathWithRoundedCorners (cornerRadius);
}

Hexagon shrunk (Hexagon h, float inset)
{
    // Moving every side inwards by inset keeps the 30 degree sides parallel.
    h.top += inset;
    h.bottom -= inset;
    // A side slanted 30 degrees from vertical, pushed inset square to itself, moves inset / cos 30
    // horizontally. Upper and lower sides move by the same amount, so pointY is unchanged.
    h.halfPoint -= inset / 0.8660254f;
    // The half-widths are recomputed from the new halfPoint and the moved top and bottom.
    h.halfTop = h.halfPoint - tan30 * (h.pointY - h.top);
    h.halfBottom = h.halfPoint - tan30 * (h.bottom - h.pointY);
    return h;
}

// The knob look draws a ring of outer radius 0.7 x half the knob's size and thickness 0.2 x
// that radius, over JUCE's default rotary arc (1.2 pi to 2.8 pi, clockwise from 12 o'clock).
constexpr float ringOuterRadius = 0.7f * (float) (knobSize / 2);
// An inner radius of 0.8 times the outer gives the 0.2 thickness.
constexpr float ringInnerRadius = 0.8f * ringOuterRadius;
constexpr float rotaryStart = 1.2f * pi;
constexpr float rotaryEnd = 2.8f * pi;
constexpr float wellRadius = ringOuterRadius + 3.3f;
constexpr float recessRadius = wellRadius + 2.2f;
constexpr float capRadius = ringInnerRadius - 1.6f;

// Displays sit in wells 3 pixels larger all round.
Rect displayWell (Bounds display) { return display.toFloat().expanded (3.0f); }

// The screen is 1 pixel larger than the visualizer all round, and its bezel is 6 larger again.
const Rect spectrumScreen = mainVisualizer.toFloat().expanded (1.0f);
const Rect spectrumBezel = spectrumScreen.expanded (6.0f);

// Meters draw 10.15-pixel segments at the left of their bounds; both of a side share one well.
Rect meterScreen (const std::array<Bounds, 2>& meters)
{
    const auto left = meters[0].toFloat();
    const auto right = meters[1].toFloat();
    // Runs from the left meter's left edge to the end of the right meter's segments, at the left
    // meter's height, then grows 3 pixels all round.
    return Rect::leftTopRightBottom (left.getX(), left.getY(), right.getX() + 10.15f, left.getBottom()).expanded (3.0f);
}

// The white option buttons sit on a panel at each side of the window, open to the window's edge.
Rect sidePanel (bool leftSide)
{
    const auto top = leftSide ? monoFreqLabel : oversampleButton;
    const auto bottom = leftSide ? phaseButton : bypassButton;
    // Extends 6 to either side of the controls, 24 above the top one to leave room for its
    // caption, and 8 below the bottom one.
    const auto area = Rect::leftTopRightBottom ((float) top.x - 6.0f, (float) top.y - 24.0f,
                                                (float) top.getRight() + 6.0f, (float) bottom.getBottom() + 8.0f);
    // Reaching 12 past the window's edge puts that side's rounded corners outside the window.
    return leftSide ? area.withLeft (-12.0f) : area.withRight ((float) windowWidth + 12.0f);
}

// The slider look's thumb is 18.75 pixels wide and stays inside the slider's bounds.
constexpr float thumbWidth = 18.75f;

Rect sliderGroove (Bounds slider)
{
    // The groove is 6 tall, centred vertically, and spans the slider's full width.
    return Rect ((float) slider.x, slider.getCentreY() - 3.0f, (float) slider.width, 6.0f);
}

// Spans from 8 left of the burger button to 8 right of the next button, and from y 3 to 43.
const Rect presetBar = Rect::leftTopRightBottom ((float) burgerButton.x - 8.0f, 3.0f,
                                                 (float) presetNextButton.getRight() + 8.0f, 43.0f);

//==========================================================================
// Drawing helpers

Path circle (Point centre, float radius)
{
    Path p;
    // addEllipse takes a bounding box, so the corner is the centre minus the radius.
    p.addEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
    return p;
}

Path roundedRect (Rect r, float corner)
{
    Path p;
    p.addRoundedRectangle (r, corner);
    return p;
}

juce::ColourGradient vertical (Colour top, float y1, Colour bottom, float y2)
{
    // Both ends share x = 0, so the gradient varies only with y.
    return juce::ColourGradient (top, 0.0f, y1, bottom, 0.0f, y2, false);
}

Point onCircle (Point centre, float radius, float angle)
{
    // Angle 0 points up and angles grow clockwise on screen, since y points down; pi / 2 gives the
    // point radius to the right of centre.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

// A dark inset screen on the dark panel: a raised bezel with a recessed screen inside.
void drawBezel (ArtCanvas& canvas, Rect bezel, float bezelCorner, Rect screen, float screenCorner)
{
    const auto bezelPath = roundedRect (bezel, bezelCorner);
    // The shadow is cast before the bezel fill, which covers its core, so only the blurred rim
    // shows.
    canvas.dropShadow (bezelPath, Colour (0x80000000), 5.0f, { 0.0f, 2.0f });
    canvas.draw ([&] (juce::Graphics& g) {
        g.setGradientFill (vertical (palette::bezelTop, bezel.getY(), palette::bezelBottom, bezel.getBottom()));
        g.fillPath (bezelPath);
        g.setGradientFill (vertical (Colour (0x30ffffff), bezel.getY(), Colour (0x06ffffff), bezel.getBottom()));
        // A 0.5 stroke on an outline inset 0.25 lies exactly along the inside of the bezel's edge.
        g.strokePath (roundedRect (bezel.reduced (0.25f), bezelCorner - 0.25f), juce::PathStrokeType (0.5f));
        g.setColour (palette::screen);
        g.fillRoundedRectangle (screen, screenCorner);
    });
    // Added after the screen fill so it darkens the screen. The downward offset makes it heaviest
    // along the top edge.
    canvas.innerShadow (roundedRect (screen, screenCorner), Colour (0xd0000000), 2.5f, { 0.0f, 1.5f });
    canvas.draw ([&] (juce::Graphics& g) {
        g.setColour (Colour (0x14ffffff));
        // A faint highlight 0.35 below the screen's bottom edge, stopping short of the rounded
        // corners.
        g.drawLine (screen.getX() + screenCorner, screen.getBottom() + 0.35f, screen.getRight() - screenCorner,
                    screen.getBottom() + 0.35f, 0.5f);
    });
}

void drawKnobWell (ArtCanvas& canvas, Point centre)
{
    canvas.draw ([&] (juce::Graphics& g) {
        // The recess pressed into the plate, shaded from above.
        g.setGradientFill (vertical (palette::recessTop, centre.y - recessRadius, palette::recessBottom, centre.y + recessRadius));
        g.fillPath (circle (centre, recessRadius));
        g.setGradientFill (vertical (palette::wellTop, centre.y - wellRadius, palette::wellBottom, centre.y + wellRadius));
        g.fillPath (circle (centre, wellRadius));
    });
    // Added before the track and the cap so that both sit on the darkened well.
    canvas.innerShadow (circle (centre, wellRadius), Colour (0xc0000000), 1.6f, { 0.0f, 1.2f });

    canvas.draw ([&] (juce::Graphics& g) {
        // The ring's whole travel, faint, so the white value ring reads as part of a range.
        Path track;
        // With the inner proportion ringInnerRadius / ringOuterRadius, the pie segment is an arc
        // band matching the value ring's size and travel.
        track.addPieSegment (centre.x - ringOuterRadius, centre.y - ringOuterRadius, 2.0f * ringOuterRadius,
                             2.0f * ringOuterRadius, rotaryStart, rotaryEnd, ringInnerRadius / ringOuterRadius);
        g.setColour (palette::knobTrack);
        g.fillPath (track);
    });

    // The knob's cap inside the ring.
    canvas.dropShadow (circle (centre, capRadius), Colour (0xb0000000), 1.2f, { 0.0f, 1.0f });
    canvas.draw ([&] (juce::Graphics& g) {
        g.setGradientFill (vertical (palette::capTop, centre.y - capRadius, palette::capBottom, centre.y + capRadius));
        g.fillPath (circle (centre, capRadius));
        // The rim highlight fades out by the cap's centre height, so only the upper half is lit.
        g.setGradientFill (vertical (Colour (0x50ffffff), centre.y - capRadius, Colour (0x00ffffff), centre.y));
        g.strokePath (circle (centre, capRadius - 0.3f), juce::PathStrokeType (0.6f));
    });
}

void drawDisplayWell (ArtCanvas& canvas, Bounds display)
{
    const auto well = displayWell (display);
    // The recess is 2 larger than the well all round, and its corner radius, 8 against 6, is
    // larger by the same 2.
    const auto recess = well.expanded (2.0f);
    canvas.draw ([&] (juce::Graphics& g) {
        g.setGradientFill (vertical (palette::recessTop, recess.getY(), palette::recessBottom, recess.getBottom()));
        g.fillRoundedRectangle (recess, 8.0f);
        g.setGradientFill (vertical (palette::wellTop, well.getY(), palette::wellBottom, well.getBottom()));
        g.fillRoundedRectangle (well, 6.0f);
    });
    canvas.innerShadow (roundedRect (well, 6.0f), Colour (0xc0000000), 2.0f, { 0.0f, 1.5f });
}

void drawPlate (ArtCanvas& canvas, Plate plate)
{
    const auto shape = plateShape (plate);
    const auto path = hexagonPath (shape, 9.0f);

    // Two shadows: a wide, soft one lower down and a tight one just under the edge.
    canvas.dropShadow (path, Colour (0x90000000), 9.0f, { 0.0f, 5.0f });
    canvas.dropShadow (path, Colour (0x60000000), 2.0f, { 0.0f, 1.0f });
    canvas.draw ([&] (juce::Graphics& g) {
        g.setGradientFill (vertical (palette::plateTop, shape.top, palette::plateBottom, shape.bottom));
        g.fillPath (path);

        // A bevelled rim: lit along the top, shaded along the bottom.
        const auto rim = hexagonPath (shrunk (shape, 0.5f), 8.5f);
        // The rim is inset 0.5 with corner 8.5, so a 1-pixel stroke ends exactly at the plate's
        // edge. It is stroked twice: lit from the top fading out by pointY, then shaded from
        // pointY down to the bottom.
        g.setGradientFill (vertical (Colour (0xffffffff), shape.top, Colour (0x00ffffff), shape.pointY));
        g.strokePath (rim, juce::PathStrokeType (1.0f));
        g.setGradientFill (vertical (Colour (0x00000000), shape.pointY, Colour (0x30000000), shape.bottom));
        g.strokePath (rim, juce::PathStrokeType (1.0f));
    });

    // The wells of every knob column and the display well are drawn after the plate, so they sit
    // on it.
    for (int column = 0; column < numColumns; ++column)
        drawKnobWell (canvas, knobBounds (plate, static_cast<Column> (column)).getCentre());

    drawDisplayWell (canvas, visualizerBounds (plate));
}

void drawSidePanel (ArtCanvas& canvas, bool leftSide)
{
    const auto area = sidePanel (leftSide);
    const auto path = roundedRect (area, 10.0f);
    canvas.dropShadow (path, Colour (0x90000000), 6.0f, { 0.0f, 2.0f });
    canvas.draw ([&] (juce::Graphics& g) {
        g.setGradientFill (vertical (Colour (0xff2a2d33), area.getY(), Colour (0xff1c1e22), area.getBottom()));
        g.fillPath (path);
        g.setGradientFill (vertical (Colour (0x28ffffff), area.getY(), Colour (0x04ffffff), area.getBottom()));
        g.strokePath (roundedRect (area.reduced (0.25f), 9.75f), juce::PathStrokeType (0.5f));
    });

    // A slot under each white button, so the buttons sit in the panel rather than on it.
    const std::array<Bounds, 3> controls = leftSide ? std::array<Bounds, 3> { monoFreqLabel, qualityButton, phaseButton }
                                                    : std::array<Bounds, 3> { oversampleButton, analogButton, bypassButton };
    for (const auto& control : controls)
    {
        // Each slot is 1.5 larger than its control all round and is drawn after the panel fill.
        const auto slot = control.toFloat().expanded (1.5f);
        canvas.draw ([&] (juce::Graphics& g) {
            g.setColour (Colour (0xff0d0e11));
            g.fillRoundedRectangle (slot, 5.5f);
            g.setColour (Colour (0x12ffffff));
            g.drawLine (slot.getX() + 5.0f, slot.getBottom() + 0.35f, slot.getRight() - 5.0f, slot.getBottom() + 0.35f, 0.5f);
        });
    }
}

void drawSliderTrack (ArtCanvas& canvas, Bounds slider)
{
    const auto groove = sliderGroove (slider);
    canvas.draw ([&] (juce::Graphics& g) {
        g.setColour (palette::screen);
        g.fillRoundedRectangle (groove, 3.0f);
    });
    canvas.innerShadow (roundedRect (groove, 3.0f), Colour (0xff000000), 1.2f, { 0.0f, 1.0f });
    canvas.draw ([&] (juce::Graphics& g) {
        g.setColour (Colour (0x1affffff));
        g.drawLine (groove.getX() + 3.0f, groove.getBottom() + 0.35f, groove.getRight() - 3.0f, groove.getBottom() + 0.35f, 0.5f);

        // A scale at the thumb's centre for 0, 1/4, 1/2, 3/4 and all of the range; the middle
        // mark (0 dB on the gain sliders) a little longer.
        for (int i = 0; i <= 4; ++i)
        {
            // The thumb's centre travels from thumbWidth / 2 inside the left end to thumbWidth / 2
            // inside the right end. For a slider 200 wide at x 0, the marks fall at 9.375,
            // 54.6875, 100, 145.3125 and 190.625 before snapping.
            const auto x = canvas.snap ((float) slider.x + thumbWidth / 2.0f + (float) i / 4.0f * ((float) slider.width - thumbWidth));
            g.setColour (Colour (i == 2 ? 0x50ffffff : 0x30ffffff));
            // Each mark is half a pixel wide, centred on its snapped x, and starts 2.5 below the
            // groove.
            g.fillRect (Rect (x - 0.25f, groove.getBottom() + 2.5f, 0.5f, i == 2 ? 3.0f : 2.0f));
        }
    });
}

void drawBackground (ArtCanvas& canvas)
{
    canvas.draw ([&] (juce::Graphics& g) {
        g.setGradientFill (vertical (palette::panelTop, 0.0f, palette::panelBottom, (float) windowHeight));
        g.fillAll();

        // A soft light over the middle of the window, where the title and the spectrum sit.
        g.setGradientFill (juce::ColourGradient (Colour (0x16ffffff), 480.0f, 150.0f, Colour (0x00ffffff), 480.0f, 520.0f, true));
        // The radial gradient is centred at (480, 150) and fades out at a radius of 370.
        g.fillAll();

        // A faint honeycomb in the panel, the plates' own pattern, fading out from the top.
        Path comb;
        // Flat-topped hexagons: column centres are 1.5 radii apart and rows radius x sqrt 3 apart,
        // with odd columns shifted half a row, so neighbouring cells share edges.
        constexpr float radius = 22.0f;
        const auto rowHeight = radius * 1.7320508f;
        // Starting at -1 and running one cell past the far edge fills the window's borders with
        // partial cells.
        for (int column = -1; column * 1.5f * radius < (float) windowWidth + radius; ++column)
            for (int row = -1; (float) row * rowHeight < (float) windowHeight + rowHeight; ++row)
            {
                const auto cx = (float) column * 1.5f * radius;
                // For column -1 the test also gives 1, so that column is shifted like the other
                // odd ones.
                const auto cy = (float) row * rowHeight + ((column & 1) != 0 ? 0.5f * rowHeight : 0.0f);
                for (int k = 0; k < 6; ++k)
                {
                    // Corners lie every 60 degrees from the positive x axis, so two corners sit on
                    // the cell's horizontal centre line and the top and bottom are flat.
                    const auto a = (float) k * pi / 3.0f;
                    const Point corner { cx + radius * std::cos (a), cy + radius * std::sin (a) };
                    if (k == 0)
                        comb.startNewSubPath (corner);
                    else
                        comb.lineTo (corner);
                }
                comb.closeSubPath();
            }
        g.setGradientFill (vertical (Colour (0x0cffffff), 0.0f, Colour (0x02ffffff), (float) windowHeight));
        g.strokePath (comb, juce::PathStrokeType (0.5f));
    });

    // Then come the screens, side panels, slider tracks and plates, each painting over what was
    // drawn before it.
    drawBezel (canvas, spectrumBezel, 8.0f, spectrumScreen, 3.0f);
    for (const auto* meters : { &inputMeters, &outputMeters })
    {
        const auto screen = meterScreen (*meters);
        drawBezel (canvas, screen.expanded (4.0f), 7.0f, screen, 3.0f);
    }

    drawSidePanel (canvas, true);
    drawSidePanel (canvas, false);

    for (const auto& slider : { inputSlider, mixSlider, outputSlider })
        drawSliderTrack (canvas, slider);

    // Each plate's shadows are cast after the plates before it are drawn, so they can fall onto
    // those plates.
    for (int plate = 0; plate < numPlates; ++plate)
        drawPlate (canvas, static_cast<Plate> (plate));
}

//==========================================================================
// Overlays

Path gearPath (Point centre, float outerRadius)
{
    constexpr int teeth = 8;
    const auto rootRadius = outerRadius * 0.74f;
    const auto holeRadius = outerRadius * 0.34f;
    const auto step = 2.0f * pi / (float) teeth;

    Path p;
    for (int i = 0; i < teeth; ++i)
    {
        const auto a = (float) i * step;
        // Each tooth is four points, on the root circle at ±0.30 of a step and on the outer circle
        // at ±0.17, so teeth taper outwards. Consecutive teeth join along the root circle into one
        // closed outline.
        const std::array<Point, 4> points { onCircle (centre, rootRadius, a - 0.30f * step), onCircle (centre, outerRadius, a - 0.17f * step),
                                            onCircle (centre, outerRadius, a + 0.17f * step), onCircle (centre, rootRadius, a + 0.30f * step) };
        for (size_t j = 0; j < points.size(); ++j)
        {
            if (i == 0 && j == 0)
                p.startNewSubPath (points[j]);
            else
                p.lineTo (points[j]);
        }
    }
    p.closeSubPath();
    // Corners are rounded before the hole is added, so the hole stays a plain circle.
    p = p.createPathWithRoundedCorners (0.35f);
    p.addEllipse (centre.x - holeRadius, centre.y - holeRadius, 2.0f * holeRadius, 2.0f * holeRadius);
    // Even-odd filling leaves the inner circle empty whatever its direction relative to the
    // outline.
    p.setUsingNonZeroWinding (false);
    return p;
}

float halfWidthAt (const Hexagon& h, float y)
{
    // Above pointY the half-width grows from halfTop; below it, it shrinks from halfPoint, at
    // tan30 per pixel either way.
    return y < h.pointY ? h.halfTop + tan30 * (y - h.top) : h.halfPoint - tan30 * (y - h.pointY);
}

// Gear, title and knob captions of one plate.
void drawPlateLabels (ArtCanvas& canvas, Plate plate, int module)
{
    const auto button = popupButtonBounds (plate);
    const auto scale = canvas.getScale();
    const auto title = juce::String (moduleTitle (module)).toUpperCase();
    // The title's centre sits 11 below the gear button.
    const auto titleY = (float) button.getBottom() + 11.0f;

    // A title must keep clear of the plate's slanted sides.
    constexpr float titleMargin = 6.0f;
    const auto shape = plateShape (plate);
    // Checked at the top of the capitals, titleY minus half the capital height, where the widening
    // upper sides leave the least room. The runtime_error is caught in main, which reports it for
    // that resource and ends with status 1.
    if (0.5f * textWidth (title, plateTitleStyle) + titleMargin > halfWidthAt (shape, titleY - 0.5f * plateTitleStyle.capHeight))
        throw std::runtime_error ("the title \"" + title.toStdString() + "\" is too wide for its plate");

    canvas.draw ([&] (juce::Graphics& g) {
        g.setColour (palette::gearInk);
        // The gear is centred on the popup button with an outer radius of 6.3.
        g.fillPath (gearPath (button.getCentre(), 6.3f));

        g.setColour (palette::darkInk);
        drawText (g, title, plateTitleStyle, { button.getCentreX(), titleY }, scale);

        g.setColour (palette::captionInk);
        for (int c = 0; c < numColumns; ++c)
        {
            const auto column = static_cast<Column> (c);
            const auto knob = knobBounds (plate, column).getCentre();
            const auto below = column == Column::in || column == Column::out;
            // The in and out captions go below their knobs and the others above, 5 beyond the
            // recess.
            const auto y = below ? knob.y + recessRadius + 5.0f : knob.y - recessRadius - 5.0f;
            drawText (g, knobCaption (module, column), knobCaptionStyle, { knob.x, y }, scale);
        }
    });
}

void drawFixedModules (ArtCanvas& canvas)
{
    drawPlateLabels (canvas, Plate::bassStack, modules::bassStack);
    drawPlateLabels (canvas, Plate::subEngine, modules::subEngine);
}

// Draws the label set of each FX slot for the module that page places in it.
void drawPage (ArtCanvas& canvas, int page)
{
    for (int slot = 0; slot < modulesPerPage; ++slot)
        drawPlateLabels (canvas, fxSlotPlate (slot), fxModuleAt (page, slot));
}

void drawSideCaptions (ArtCanvas& canvas)
{
    canvas.draw ([&] (juce::Graphics& g) {
        g.setColour (palette::panelCaption);
        // Each caption's centre sits 10 above its control, inside the 24 pixels that sidePanel
        // leaves above the top control.
        for (const auto& caption : sideCaptions)
            drawText (g, caption.text, panelCaptionStyle, { caption.control.getCentreX(), (float) caption.control.y - 10.0f },
                      canvas.getScale());
    });
}

Path burgerIcon (Point c)
{
    // Three bars 14 wide and 1.8 tall, 4.5 apart, with fully rounded ends.
    Path p;
    for (auto dy : { -4.5f, 0.0f, 4.5f })
        p.addRoundedRectangle (c.x - 7.0f, c.y + dy - 0.9f, 14.0f, 1.8f, 0.9f);
    return p;
}

Path saveIcon (Point c)
{
    // A floppy disk: the body with its clipped corner, the shutter and the label.
    const auto r = Rect (c.x - 7.0f, c.y - 7.0f, 14.0f, 14.0f);
    Path body;
    body.startNewSubPath (r.getX(), r.getY());
    // The top right corner is cut off 3.2 along each edge before all corners are rounded.
    body.lineTo (r.getRight() - 3.2f, r.getY());
    body.lineTo (r.getRight(), r.getY() + 3.2f);
    body.lineTo (r.getRight(), r.getBottom());
    body.lineTo (r.getX(), r.getBottom());
    body.closeSubPath();
    body = body.createPathWithRoundedCorners (1.6f);

    Path icon;
    // The body becomes an outline 1.6 thick, and the shutter and label are added as filled shapes.
    juce::PathStrokeType (1.6f, juce::PathStrokeType::curved).createStrokedPath (icon, body);
    icon.addRoundedRectangle (r.getX() + 3.3f, r.getY() + 0.5f, 6.0f, 3.8f, 0.6f);
    icon.addRoundedRectangle (r.getX() + 3.0f, r.getBottom() - 5.6f, 8.0f, 4.8f, 0.8f);
    return icon;
}

Path chevron (Point c, bool pointsLeft)
{
    // d flips the x offsets: for pointsLeft the apex at c.x - 2.6 is to the left of the arms.
    const auto d = pointsLeft ? 1.0f : -1.0f;
    Path line;
    line.startNewSubPath (c.x + 2.6f * d, c.y - 5.2f);
    line.lineTo (c.x - 2.6f * d, c.y);
    line.lineTo (c.x + 2.6f * d, c.y + 5.2f);
    Path stroked;
    // Stroked with rounded ends into a path that can be filled like the other icons.
    juce::PathStrokeType (1.9f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (stroked, line);
    return stroked;
}

void drawPresetBar (ArtCanvas& canvas)
{
    const auto frame = roundedRect (presetBar, 9.0f);
    canvas.dropShadow (frame, Colour (0xa0000000), 6.0f, { 0.0f, 2.0f });
    canvas.draw ([&] (juce::Graphics& g) {
        g.setGradientFill (vertical (Colour (0xff30343b), presetBar.getY(), Colour (0xff1e2125), presetBar.getBottom()));
        g.fillPath (frame);
        g.setGradientFill (vertical (Colour (0x30ffffff), presetBar.getY(), Colour (0x06ffffff), presetBar.getBottom()));
        g.strokePath (roundedRect (presetBar.reduced (0.25f), 8.75f), juce::PathStrokeType (0.5f));

        // The icon buttons: raised keys in the frame.
        for (const auto& button : { burgerButton, presetSaveButton, presetPrevButton, presetNextButton })
        {
            // Keys are 2 inside each button's bounds.
            const auto key = button.toFloat().reduced (2.0f);
            g.setGradientFill (vertical (Colour (0xff3a3e46), key.getY(), Colour (0xff2a2d33), key.getBottom()));
            g.fillRoundedRectangle (key, 5.0f);
            g.setGradientFill (vertical (Colour (0x38ffffff), key.getY(), Colour (0x00ffffff), key.getBottom()));
            // A 0.5 stroke inset 0.25 with radius 4.75 follows the inside of the key's edge of
            // radius 5.
            g.drawRoundedRectangle (key.reduced (0.25f), 4.75f, 0.5f);
        }

        g.setColour (Colour (0xffd9dce1));
        g.fillPath (burgerIcon (burgerButton.getCentre()));
        g.fillPath (saveIcon (presetSaveButton.getCentre()));
        g.fillPath (chevron (presetPrevButton.getCentre(), true));
        g.fillPath (chevron (presetNextButton.getCentre(), false));
    });

    // The name field: a dark screen the preset list writes its name into.
    const auto field = presetComboBox.toFloat().reduced (3.0f, 2.0f);
    canvas.draw ([&] (juce::Graphics& g) {
        g.setColour (palette::screen);
        g.fillRoundedRectangle (field, 5.0f);
    });
    // The inner shadow comes after the dark fill and before the lower highlight, in the same order
    // as the screens in drawBezel.
    canvas.innerShadow (roundedRect (field, 5.0f), Colour (0xd0000000), 2.0f, { 0.0f, 1.2f });
    canvas.draw ([&] (juce::Graphics& g) {
        g.setColour (Colour (0x16ffffff));
        g.drawLine (field.getX() + 5.0f, field.getBottom() + 0.35f, field.getRight() - 5.0f, field.getBottom() + 0.35f, 0.5f);
    });
}

void drawProductTitle (ArtCanvas& canvas)
{
    const auto scale = canvas.getScale();
    // The window's horizontal centre.
    constexpr float centreX = 0.5f * (float) windowWidth;
    constexpr float nameY = 85.0f;
    constexpr float lineY = 113.0f;

    canvas.draw ([&] (juce::Graphics& g) {
        g.setColour (palette::lightInk);
        drawText (g, "QM SUBRAVA", productNameStyle, { centreX, nameY }, scale);

        const juce::String line ("BASS BOOSTER");
        // Measured so the hairlines can start clear of this line's ink.
        const auto halfWidth = 0.5f * textWidth (line, productLineStyle);
        g.setColour (palette::accent);
        drawText (g, line, productLineStyle, { centreX, lineY }, scale);

        // Hairlines either side of the second line, as wide as the name above.
        const auto nameHalfWidth = 0.5f * textWidth ("QM SUBRAVA", productNameStyle);
        for (auto side : { -1.0f, 1.0f })
        {
            // Hairlines start 10 beyond the second line's ink and end at the name's half-width. On
            // the left side inner lies to the right of outer, so min and max order the rectangle's
            // edges.
            const auto inner = centreX + side * (halfWidth + 10.0f);
            const auto outer = centreX + side * nameHalfWidth;
            g.setGradientFill (juce::ColourGradient (palette::accent.withAlpha (0.7f), inner, lineY, palette::accent.withAlpha (0.0f), outer, lineY, false));
            // Half a pixel tall, centred on lineY snapped to the pixel grid.
            g.fillRect (Rect::leftTopRightBottom (std::min (inner, outer), canvas.snap (lineY) - 0.25f, std::max (inner, outer), canvas.snap (lineY) + 0.25f));
        }
    });
}

void drawHeader (ArtCanvas& canvas)
{
    drawPresetBar (canvas);
    drawProductTitle (canvas);

    const auto scale = canvas.getScale();
    canvas.draw ([&] (juce::Graphics& g) {
        g.setColour (palette::panelCaption);
        // Slider captions are centred 10 below each slider.
        for (const auto& caption : sliderCaptions)
            drawText (g, caption.text, panelCaptionStyle, { caption.control.getCentreX(), (float) caption.control.getBottom() + 10.0f }, scale);

        for (const auto* meters : { &inputMeters, &outputMeters })
        {
            const auto screen = meterScreen (*meters);
            // IN or OUT is centred 14 below its meter screen.
            drawText (g, meters == &inputMeters ? "IN" : "OUT", panelCaptionStyle,
                      { screen.getCentreX(), screen.getBottom() + 14.0f }, scale);
        }

        // The spectrum's caption and the key to its two curves: white the input, red the output.
        const auto captionY = spectrumBezel.getY() - 8.0f;
        g.setColour (palette::dimCaption);
        // SPECTRUM starts 2 inside the bezel's left edge, with its centre 8 above the bezel.
        drawTextFromLeft (g, "SPECTRUM", panelCaptionStyle, spectrumBezel.getX() + 2.0f, captionY, scale);

        // right moves leftwards. Each key's text is right-aligned at right, with a 10-wide swatch
        // 4 to the left of the text. right then moves left by the text width plus 24, leaving 10
        // before the next key.
        auto right = spectrumBezel.getRight() - 2.0f;
        for (const auto& [text, colour] : { std::pair<const char*, Colour> { "OUT", Colour (0xffff3040) },
                                            std::pair<const char*, Colour> { "IN", Colour (0xffffffff) } })
        {
            const auto width = textWidth (text, panelCaptionStyle);
            g.setColour (palette::dimCaption);
            drawTextFromLeft (g, text, panelCaptionStyle, right - width, captionY, scale);
            g.setColour (colour.withAlpha (0.85f));
            // A swatch 1.5 tall, centred on the snapped caption height.
            g.fillRoundedRectangle (Rect (right - width - 14.0f, canvas.snap (captionY) - 0.75f, 10.0f, 1.5f), 0.75f);
            right -= width + 24.0f;
        }
    });
}

void drawPopupPanel (ArtCanvas& canvas)
{
    // A veil over the window, the white panel holding the title and up to four rows, and the cross
    // under the close button.
    const auto rowsLeft = (float) popup::rowsLeft();
    const auto rowsRight = rowsLeft + (float) popup::rowsWidth;
    const auto close = popup::closeButton.toFloat();
    const auto right = close.getRight() + 13.0f;
    // The right edge is 13 beyond the close button and the left edge is the same distance from the
    // window's left, so the panel is centred; it spans y 56 to 292.
    const auto panel = Rect::leftTopRightBottom ((float) windowWidth - right, 56.0f, right, 292.0f);
    const auto path = roundedRect (panel, 16.0f);

    // The veil covers the whole canvas before the panel is drawn over it.
    canvas.draw ([&] (juce::Graphics& g) {
        g.setColour (Colour (0xa0000000));
        g.fillAll();
    });
    canvas.dropShadow (path, Colour (0xc0000000), 18.0f, { 0.0f, 8.0f });
    canvas.draw ([&] (juce::Graphics& g) {
        g.setGradientFill (vertical (palette::plateTop, panel.getY(), Colour (0xffeceef1), panel.getBottom()));
        g.fillPath (path);
        g.setGradientFill (vertical (Colour (0xffffffff), panel.getY(), Colour (0x00ffffff), panel.getCentreY()));
        g.strokePath (roundedRect (panel.reduced (0.5f), 15.5f), juce::PathStrokeType (1.0f));

        // A rule between the title and the rows.
        const auto ruleY = canvas.snap (0.5f * (float) (popup::title.getBottom() + popup::rowTop)) + 0.25f;
        // Transparent at both ends and solid from 20% to 80% of the row width, so the rule fades
        // in and out.
        auto rule = juce::ColourGradient::horizontal (Colour (0x00c5c9d0), rowsLeft, Colour (0x00c5c9d0), rowsRight);
        rule.addColour (0.2, Colour (0xffd3d6db));
        rule.addColour (0.8, Colour (0xffd3d6db));
        g.setGradientFill (rule);
        g.fillRect (Rect::leftTopRightBottom (rowsLeft, ruleY - 0.25f, rowsRight, ruleY + 0.25f));

        // The close button.
        const auto centre = close.getCentre();
        g.setGradientFill (vertical (Colour (0xfff1f2f4), close.getY(), Colour (0xffe1e3e7), close.getBottom()));
        g.fillPath (circle (centre, 12.0f));
        g.setColour (Colour (0x1a000000));
        // A 0.5 stroke at radius 11.75 lies along the inside of the 12-radius button's edge.
        g.strokePath (circle (centre, 11.75f), juce::PathStrokeType (0.5f));

        Path cross;
        // One subpath per diagonal, each reaching 4.6 from the centre on both axes.
        cross.startNewSubPath (centre.x - 4.6f, centre.y - 4.6f);
        cross.lineTo (centre.x + 4.6f, centre.y + 4.6f);
        cross.startNewSubPath (centre.x + 4.6f, centre.y - 4.6f);
        cross.lineTo (centre.x - 4.6f, centre.y + 4.6f);
        g.setColour (palette::darkInk);
        g.strokePath (cross, juce::PathStrokeType (1.9f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    });
}
} // namespace

juce::Image drawArtResource (int number, int pixelWidth)
{
    // Each resource starts from a fresh, fully transparent canvas.
    ArtCanvas canvas (pixelWidth);

    switch (number)
    {
        case 1:
            drawPopupPanel (canvas);
            break;
        case 2:
            drawSideCaptions (canvas);
            break;
        case 3:
            // The background covers the whole window, so it is returned without an alpha channel.
            drawBackground (canvas);
            return canvas.getImage().convertedToFormat (juce::Image::RGB);
        case 11:
            drawHeader (canvas);
            break;
        case 12:
            drawFixedModules (canvas);
            break;
        default:
            // Resources 4 to 10 are pages 1 to 7; any other number returns the empty, transparent
            // canvas.
            if (number >= 4 && number <= 10)
                drawPage (canvas, number - 3);
            break;
    }

    return canvas.getImage();
}
} // namespace subrava::artgen
