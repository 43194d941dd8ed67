#pragma once
// The transfer-function diagram of the universal window: the input range across, the output signal
// up, with the output's continuation beyond the range and the level where it saturates. Everything
// is in pixels of the 301 × 173 picture at 100 %; a painter scales it. The window, the PDF protocol
// and the printer draw from the same geometry, and the window's read-out under the mouse uses it.
//
// Output values are kept in percent of the output's full scale (20 mA, 10 V, 5 V or 10 mA); a value
// p lies on pixel row 126 - round(1.2·p), so 0 % is row 126 and 100 % row 6.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace parmix {

// What the diagram is drawn from: the window's selections and field values.
struct DiagramInputs {
  int OutputCode = 0;             // OutputCodeOf(output list position), 0-9
  int CharacteristicPosition = 0; // 0 rising, 1 falling
  int ErrorPosition = 0;          // error list position; 0 and 2 let the output leave the range
  float OutBegin = 0.0F;          // the adjustable output's range fields (codes 8 and 9), V or mA
  float OutEnd = 20.0F;
  float RangeBegin = 0.0F;        // the measuring range as the range fields show it
  float RangeEnd = 100.0F;
  std::string RangeUnit = " °C";  // after the range texts: " °C", " °F", " mV", " %" or " Ohm"
  char DecimalSeparator = ',';
};

enum class TextAnchor { Right, Centre, Left }; // which point of the text X names
struct DiagramText {
  std::string Text;
  int X = 0;
  int Top = 0;
  TextAnchor Anchor = TextAnchor::Left;
  bool operator==(const DiagramText&) const = default;
};

struct DiagramPoint {
  double X = 0.0;       // pixel column, not rounded
  double Percent = 0.0; // output in percent of full scale
};
struct PixelPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const PixelPoint&) const = default;
};

struct DiagramGeometry {
  static constexpr int kWidth = 301;
  static constexpr int kHeight = 173;
  static constexpr int kLineLeft = 45;   // left end of the transfer line and the grid lines
  static constexpr int kBeginColumn = 70;
  static constexpr int kEndColumn = 264;
  static constexpr int kLineRight = 291;
  static constexpr int kColumnTop = 0;   // the range and zero columns run from row 0 to row 130
  static constexpr int kColumnBottom = 130;
  static constexpr int kZeroRow = 126;   // 0 % of the output
  static constexpr int kFullRow = 6;     // 100 %
  static constexpr int kLabelRight = 42; // output texts end here
  static constexpr int kRangeTextTop = 131;
  static constexpr unsigned kFrameColour = 0x808080; // frame and grid, 1 pixel
  static constexpr unsigned kLineColour = 0x005FA1;  // the transfer line, RGB(0, 95, 161), 3 pixels
  static constexpr int kLineWidth = 3;
  static constexpr const char* kFont = "Arial"; // size 8

  std::vector<DiagramText> OutputTexts;  // top, middle, bottom and, for live-zero outputs, the 0 below
  std::vector<int> GridRows;             // horizontal lines from kLineLeft to kLineRight
  std::array<int, 2> RangeColumns{kBeginColumn, kEndColumn};
  DiagramText BeginText;                 // centred on the range columns, top at kRangeTextTop
  DiagramText EndText;
  std::optional<int> ZeroColumn;         // input value 0: lines at this column and the one left of it
  std::optional<DiagramText> ZeroText;   // "0" under the zero column when there is room for it

  // The transfer line exists only when the range begin and end differ (DiagramValid).
  bool LineDrawn = false;
  std::array<DiagramPoint, 4> Points{};  // (45, y0), (x1, y0), (x2, y2), (291, y2)
  std::array<PixelPoint, 4> Polyline{};  // the points rounded to pixels

  // For the read-out.
  float DiaAnfang = 0.0F;
  float DiaEnde = 0.0F;
  std::string DiaOutUnit;   // " mA" or " V"
  double OutputFactor = 0;  // percent -> mA or V
};

DiagramGeometry ComputeDiagram(const DiagramInputs& inputs);

// The pixel row of an output in percent: 126 - round(120·p/100).
int PercentToRow(double percent);

// The texts the read-out is made of, in the current language.
struct ReadOutTexts {
  std::string Label;         // rstemp, rsinput or rspotentiometer
  std::string InputUnit;     // " °C", " mV", " %", ...
  std::string OutputCaption; // rscausgang, e.g. " - Ausgang"
};

// The value under the mouse at picture pixel (x, y), e.g. "Temp 50 °C - Ausgang 12,00 mA"; empty
// outside the line's area (columns 45-291, rows 6-126) and while no line is drawn.
std::string DiagramReadOut(const DiagramGeometry& diagram, int x, int y, const ReadOutTexts& texts,
                           char decimalSeparator);

} // namespace parmix
