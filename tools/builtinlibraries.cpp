/*
 * Supplies the program's fixed sets of named fractal bookmarks and colour presets as two maps
 * keyed by name, built fresh on each call. Helpers local to this file turn compact arguments into
 * filled Bookmark and Preset values. Exponent bundles an exponent mode with its integer or real
 * value, so bookmark() can copy all three fields from one argument. preset() fills the three
 * gradient curves and the colour settings around fixed defaults. Both results are QMaps, so their
 * entries come back ordered by name rather than in the order written here.
 */
#include "builtinlibraries.h"

namespace {

// Lets each bookmark entry state its exponent as one argument; only the field that matches mode
// holds a real value, and the other is zero.
struct Exponent
{
    // Set by the two factories below to FractalType::IntegerExponent or FractalType::RealExponent.
    int mode;
    int integer;
    double real;
};

// Builds an integer-mode exponent with the real field zeroed; for example, integerExponent(3)
// gives {IntegerExponent, 3, 0.0}.
Exponent integerExponent(int exponent)
{
    return {FractalType::IntegerExponent, exponent, 0.0};
}

// Builds a real-mode exponent with the integer field zeroed; for example, realExponent(2.8) gives
// {RealExponent, 0, 2.8}.
Exponent realExponent(double exponent)
{
    return {FractalType::RealExponent, 0, exponent};
}

// Copies its arguments one to one into a default-constructed Bookmark with no checks or
// conversions. kind, the Julia constant, the three exponent fields and formula go into
// fractalType; center, zoom and angle go into position. Mandelbrot entries pass QPointF(), so
// their Julia constant is (0, 0). Values are stored exactly as given, including a negative zoom
// such as the -0.45 used for "Lake".
Bookmark bookmark(int kind, const QPointF& juliaConstant, const Exponent& exponent, int formula,
                  const QPointF& center, double zoom, double angle)
{
    Bookmark bookmark;
    bookmark.fractalType.kind = kind;
    bookmark.fractalType.juliaConstant = juliaConstant;
    bookmark.fractalType.exponentMode = exponent.mode;
    bookmark.fractalType.integerExponent = exponent.integer;
    bookmark.fractalType.realExponent = exponent.real;
    bookmark.fractalType.formula = formula;
    bookmark.position.center = center;
    bookmark.position.zoom = zoom;
    bookmark.position.angle = angle;
    return bookmark;
}

// Every built-in preset has an opaque black background and no offset.
Preset preset(bool mirrored, double scale, const QVector<QPointF>& red, const QVector<QPointF>& green,
              const QVector<QPointF>& blue)
{
    // Each channel's point list goes into a QPolygonF in the order given, and repeated points are
    // kept, as at both ends of the "Black and White" curves.
    Preset preset;
    preset.gradient.red = QPolygonF(red);
    preset.gradient.green = QPolygonF(green);
    preset.gradient.blue = QPolygonF(blue);
    preset.backgroundColor = QColor::fromRgb(0, 0, 0);
    preset.colorSettings.mirrored = mirrored;
    // No built-in preset is reversed; only mirrored, scale and the curves differ between entries.
    preset.colorSettings.reversed = false;
    preset.colorSettings.scale = scale;
    preset.colorSettings.offset = 0.0;
    return preset;
}

} // namespace

// Returns sixteen bookmarks keyed by display name. The names do not decide the type: "Mandel 1" is
// a Julia entry. Only "Landmark", "Nebula" and "Sequence" use FractalType::Mandelbrot, each with
// integer exponent 2 and formula 0. Some entries share every fractal-type value and differ only in
// position. "Face" and "Galaxy" share the constant (0.5, 0.5), real exponent 3.1000000000000005
// and formula 3, and "Mandel 1" and "Owl" match in the same way. Because QMap keys are unique, a
// name listed twice would keep just one entry.
QMap<QString, Bookmark> builtInBookmarks()
{
    // Angles in degrees. The blank at the end of "City Map " belongs to the name.
    return {
        {QStringLiteral("Carpet"), bookmark(FractalType::Julia, QPointF(0.5, 0.5), realExponent(2.8), 0, QPointF(0.039239097699403674, -0.04281691105858988), 1.5084636574897126, 0)},
        {QStringLiteral("City Map "), bookmark(FractalType::Julia, QPointF(-1.6214783993012054, -0.009959273654006215), integerExponent(2), 2, QPointF(-0.011117069545941126, 0.055107763624702114), 1.2027417242917706, 0)},
        {QStringLiteral("Face"), bookmark(FractalType::Julia, QPointF(0.5, 0.5), realExponent(3.1000000000000005), 3, QPointF(-0.6197896929835718, -0.003049238085891498), 0.42500000000000027, 271.8716215976914)},
        {QStringLiteral("Flower"), bookmark(FractalType::Julia, QPointF(0.07022548832054287, 0.777162070747341), realExponent(9.199999999999989), 0, QPointF(0.10733274032117225, 0.5017768676877531), 4.374539483717965, 0)},
        {QStringLiteral("Galaxy"), bookmark(FractalType::Julia, QPointF(0.5, 0.5), realExponent(3.1000000000000005), 3, QPointF(-1.009421496255075, 0.05529387978982368), 3.1331279843014497, 271.87162159766973)},
        {QStringLiteral("Julia"), bookmark(FractalType::Julia, QPointF(0.24014118270831597, 0.5003271610352633), integerExponent(2), 1, QPointF(-0.00012466247269884816, 0.6096206665361239), 1.7939265751185294, 0)},
        {QStringLiteral("Julia 1"), bookmark(FractalType::Julia, QPointF(0.31558389806841447, 0.43744302702552496), integerExponent(3), 1, QPointF(0.0965463844737513, 0.5240932883197313), 0.9593538008767563, 0)},
        {QStringLiteral("Julia 2"), bookmark(FractalType::Julia, QPointF(0.5499283768320884, 0.506184074129536), integerExponent(4), 1, QPointF(0.11788283022350368, 0.436502900675351), 0.5859812280392678, 0)},
        {QStringLiteral("Lake"), bookmark(FractalType::Julia, QPointF(0.5, 0.5), realExponent(2.8), 0, QPointF(0, 0), -0.45, 0)},
        {QStringLiteral("Landmark"), bookmark(FractalType::Mandelbrot, QPointF(), integerExponent(2), 0, QPointF(-0.48924522931109127, 0.6067825000570711), 2.6980492636185, 0)},
        {QStringLiteral("Mandel 1"), bookmark(FractalType::Julia, QPointF(0.28121337451640893, 0.7030529698822707), integerExponent(3), 3, QPointF(-0.5797807313803621, -0.013892972444797369), 0.04147411349788473, 90)},
        {QStringLiteral("Nebula"), bookmark(FractalType::Mandelbrot, QPointF(), integerExponent(2), 0, QPointF(-0.5321956524616195, -0.5005333846729596), 4.425000000000085, 0)},
        {QStringLiteral("Owl"), bookmark(FractalType::Julia, QPointF(0.28121337451640893, 0.7030529698822707), integerExponent(3), 3, QPointF(-0.4871958081756857, -0.0323846424128453), 5.118557406942314, 90)},
        {QStringLiteral("Sequence"), bookmark(FractalType::Mandelbrot, QPointF(), integerExponent(2), 0, QPointF(0.40950721464287326, 0.3092277932399776), 3.8671214494621395, 90)},
        {QStringLiteral("Tunnel"), bookmark(FractalType::Julia, QPointF(0.5, 0.5), realExponent(2.5), 1, QPointF(-0.2820342043110281, 0.2369050055285785), 0.832012854316962, 119.99999999999997)},
        {QStringLiteral("Universe"), bookmark(FractalType::Julia, QPointF(0.27847513726623063, 0.5758490042284514), integerExponent(2), 0, QPointF(0.03840754381040145, 0.1096513777131933), 1.5348323030170945, 0)},
    };
}

// Returns eighteen presets keyed by name. In every curve the positions run from 0 to 1 without
// going backwards, the first point is (0, 0), and every level lies between 0 and 1. A two-point
// curve can be flat, as with the blue of "Red Yellow Green", which stays at 0 from start to end.
// "Sepia", "Purple" and "Cosmic Green" give each channel a single rise to 1 and fall back to 0,
// and differ only in where each peak sits. Mirrored is set for Africa, Arctic, Daydream, Rainbow,
// Santa Fe and the three Retro entries.
QMap<QString, Preset> builtInPresets()
{
    // Curves as (position, level) points, red, green, blue.
    return {
        {QStringLiteral("Africa"), preset(true, 0.09200000000000001, {{0, 0}, {0.333333, 1}, {1, 1}}, {{0, 0}, {0.333333, 0}, {0.666667, 1}, {1, 1}}, {{0, 0}, {0.666667, 0}, {1, 1}})},
        {QStringLiteral("Arctic"), preset(true, 0.09200000000000001, {{0, 0}, {0.333333, 0}, {0.666667, 1}, {1, 1}}, {{0, 0}, {0.666667, 0}, {1, 1}}, {{0, 0}, {0.333333, 1}, {1, 1}})},
        {QStringLiteral("Black and White"), preset(false, 0.0758, {{0, 0}, {0, 0}, {0.5, 1}, {1, 0}, {1, 0}}, {{0, 0}, {0, 0}, {0.5, 1}, {1, 0}, {1, 0}}, {{0, 0}, {0, 0}, {0.496154, 1}, {1, 0}, {1, 0}})},
        {QStringLiteral("Cosmic Green"), preset(false, 0.07400000000000001, {{0, 0}, {0.599182, 1}, {1, 0}}, {{0, 0}, {0.402863, 1}, {1, 0}}, {{0, 0}, {0.498978, 1}, {1, 0}})},
        {QStringLiteral("Cyan Blue Magenta"), preset(false, 0.038000000000000006, {{0, 0}, {0.666105, 0}, {0.833052, 1}, {1, 0}}, {{0, 0}, {0.166948, 1}, {0.330523, 0}, {1, 0}}, {{0, 0}, {0.165644, 1}, {0.333333, 0}, {0.501587, 1}, {0.666105, 0}, {0.833052, 1}, {1, 0}})},
        {QStringLiteral("Daydream"), preset(true, 0.07400000000000001, {{0, 0}, {0.249206, 0}, {0.5, 1}, {1, 1}}, {{0, 0}, {0.501587, 0}, {0.752381, 1}, {1, 1}}, {{0, 0}, {0.333333, 1}, {0.501587, 1}, {0.750794, 0}, {1, 1}})},
        {QStringLiteral("Purple"), preset(false, 0.07400000000000001, {{0, 0}, {0.501022, 1}, {1, 0}}, {{0, 0}, {0.601227, 1}, {1, 0}}, {{0, 0}, {0.398773, 1}, {1, 0}})},
        {QStringLiteral("Rainbow"), preset(true, 0.09200000000000001, {{0, 0}, {0.142655, 1}, {0.285311, 1}, {0.429379, 0}, {0.713277, 0}, {0.857345, 1}, {1, 1}}, {{0, 0}, {0.142655, 0}, {0.285311, 1}, {0.570621, 1}, {0.713277, 0}, {0.857345, 0}, {1, 1}}, {{0, 0}, {0.429379, 0}, {0.570621, 1}, {1, 1}})},
        {QStringLiteral("Red Green Blue"), preset(false, 0.038000000000000006, {{0, 0}, {0.165644, 1}, {0.333333, 0}, {1, 0}}, {{0, 0}, {0.332743, 0}, {0.500885, 1}, {0.667257, 0}, {1, 0}}, {{0, 0}, {0.666667, 0}, {0.834356, 1}, {1, 0}})},
        {QStringLiteral("Red Yellow Green"), preset(false, 0.038000000000000006, {{0, 0}, {0.165644, 1}, {0.333333, 0}, {0.500885, 1}, {0.667257, 0.0138889}, {1, 0}}, {{0, 0}, {0.332743, 0}, {0.500885, 1}, {0.667257, 0}, {0.833628, 1}, {1, 0}}, {{0, 0}, {1, 0}})},
        {QStringLiteral("Retro 1"), preset(true, 0.0488, {{0, 0}, {0.100204, 1}, {0.194274, 0}, {0.300613, 1}, {0.398773, 0}, {0.501022, 1}, {0.601227, 0}, {0.699387, 0.555556}, {0.801636, 0}, {1, 0}}, {{0, 0}, {0.198364, 0}, {0.300613, 0.589041}, {0.398773, 0}, {0.496933, 1}, {0.599182, 0}, {0.699387, 1}, {0.797546, 0}, {0.90184, 1}, {1, 0}}, {{0, 0}, {1, 1}})},
        {QStringLiteral("Retro 2"), preset(true, 0.0488, {{0, 0}, {1, 1}}, {{0, 0}, {0.198364, 0}, {0.300613, 0.589041}, {0.400818, 0}, {0.496933, 1}, {0.599182, 0}, {0.699387, 1}, {0.797546, 0}, {0.90184, 1}, {1, 0}}, {{0, 0}, {0.10061, 1}, {0.199695, 0}, {0.300305, 1}, {0.39939, 0}, {0.5, 1}, {0.60061, 0}, {0.699695, 0.5}, {0.800305, 0}, {1, 0}})},
        {QStringLiteral("Retro 3"), preset(true, 0.0488, {{0, 0}, {0.198364, 0}, {0.296524, 0.486111}, {0.396728, 0}, {0.501022, 1}, {0.595092, 0}, {0.703476, 1}, {0.799591, 0}, {0.897751, 1}, {1, 0}}, {{0, 0}, {1, 0.69863}}, {{0, 0}, {0.10061, 1}, {0.199695, 0}, {0.300305, 1}, {0.39939, 0}, {0.5, 1}, {0.60061, 0}, {0.699695, 0.5}, {0.800305, 0}, {1, 0}})},
        {QStringLiteral("Santa Fe"), preset(true, 0.05600000000000001, {{0, 0}, {0.249206, 0}, {0.498978, 0}, {0.748466, 1}, {1, 1}}, {{0, 0}, {0.496933, 1}, {0.752381, 1}, {1, 1}}, {{0, 0}, {0.333333, 1}, {0.498978, 0}, {0.750794, 0}, {1, 1}})},
        {QStringLiteral("Sepia"), preset(false, 0.07400000000000001, {{0, 0}, {0.396728, 1}, {1, 0}}, {{0, 0}, {0.501022, 1}, {1, 0}}, {{0, 0}, {0.599182, 1}, {1, 0}})},
        {QStringLiteral("Spirelle 1"), preset(false, 0.056, {{0, 0}, {0.1667, 1}, {0.5, 0}, {0.8333, 1}, {1, 0}}, {{0, 0}, {0.25, 1}, {0.5, 0}, {0.6667, 1}, {1, 0}}, {{0, 0}, {0.3333, 1}, {0.5, 0}, {0.75, 1}, {1, 0}})},
        {QStringLiteral("Spirelle 2"), preset(false, 0.056, {{0, 0}, {0.250708, 1}, {0.5, 0}, {0.665722, 1}, {1, 0}}, {{0, 0}, {0.332861, 1}, {0.5, 0}, {0.749292, 1}, {1, 0}}, {{0, 0}, {0.167689, 1}, {0.5, 0}, {0.848442, 1}, {1, 0}})},
        {QStringLiteral("Spirelle 3"), preset(false, 0.056, {{0, 0}, {0.244039, 1}, {0.5, 0}, {0.664797, 1}, {1, 0}}, {{0, 0}, {0.165498, 1}, {0.5, 0}, {0.8331, 1}, {1, 0}}, {{0, 0}, {0.3333, 1}, {0.5, 0}, {0.75, 1}, {1, 0}})},
    };
}
