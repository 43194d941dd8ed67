#include "kv73000/DiagramGeometry.h"

#include "Helpers.h"
#include "kv73000/NumberEntry.h"

#include <algorithm>

namespace parmix {
namespace {

using G = DiagramGeometry;

constexpr double kRangeWidth = G::kEndColumn - G::kBeginColumn; // 194 pixels
// A live-zero output continues 1 % of full scale below its zero (0.2 mA of 20 mA): 1/80 of the
// range width, as its span is 80 % of full scale.
constexpr double kLiveZeroUnder = kRangeWidth / 80.0;
// Every output continues 2.5 % of its span beyond the range when the error behaviour allows it.
constexpr double kLiveZeroOver = 2.5 * kRangeWidth / 80.0;
constexpr double kOver = 2.5 * kRangeWidth / 100.0;

struct AxisTexts {
  const char* Top;
  const char* Middle;
  const char* Bottom;
  const char* Extra; // the 0 under a live zero; nullptr for other outputs
  const char* Unit;
  double Factor; // percent -> mA or V
};

AxisTexts AxisTextsOf(int outputCode)
{
  switch (outputCode) {
  case 1: return {"20 mA", "12 mA", "4 mA", "0 mA", " mA", 0.2};
  case 2:
  case 8: return {"10 V", "5 V", "0 V", nullptr, " V", 0.1};
  case 3: return {"5 V", "2.5 V", "0 V", nullptr, " V", 0.05};
  case 4: return {"10 mA", "5 mA", "0 mA", nullptr, " mA", 0.1};
  case 5: return {"10 mA", "6 mA", "2 mA", "0 mA", " mA", 0.1};
  case 6: return {"10 V", "6 V", "2 V", "0 V", " V", 0.1};
  case 7: return {"5 V", "3 V", "1 V", "0 V", " V", 0.05};
  default: return {"20 mA", "10 mA", "0 mA", nullptr, " mA", 0.2}; // 0 and 9
  }
}

bool IsLiveZero(int outputCode) { return outputCode == 1 || outputCode == 5 || outputCode == 6 || outputCode == 7; }

// y0, x1, x2, y2 of the transfer line.
void ComputeLine(const DiagramInputs& in, DiagramGeometry& g)
{
  const int c = in.OutputCode;
  const bool liveZero = IsLiveZero(c);
  const bool adjustable = c == 8 || c == 9;
  const bool leavesRange = in.ErrorPosition == 0 || in.ErrorPosition == 2;
  const double a = in.OutBegin;
  const double b = in.OutEnd;
  const double d = 0.025 * (b - a);
  const double percentPerUnit = c == 8 ? 10.0 : 5.0; // 10 V or 20 mA are 100 %

  double low = 0.0; // the output at the range's low end
  if (liveZero)
    low = leavesRange ? 19.0 : 20.0;
  else if (adjustable)
    low = percentPerUnit * (leavesRange ? a - d : a);
  low = std::max(low, 0.0);
  double high = leavesRange ? 102.5 : 100.0;
  if (adjustable)
    high = percentPerUnit * (leavesRange ? b + d : b);

  // How far the line continues beyond the range before it saturates, at the low and the high end.
  double beyondLow = 0.0;
  double beyondHigh = 0.0;
  if (leavesRange) {
    if (liveZero)
      beyondLow = kLiveZeroUnder;
    else if (adjustable && a > 0)
      beyondLow = kOver;
    beyondHigh = liveZero ? kLiveZeroOver : kOver;
  }

  const bool rising = in.CharacteristicPosition != 1;
  const double y0 = rising ? low : high;
  const double y2 = rising ? high : low;
  const double x1 = G::kBeginColumn - (rising ? beyondLow : beyondHigh);
  const double x2 = G::kEndColumn + (rising ? beyondHigh : beyondLow);
  g.Points = {{{G::kLineLeft, y0}, {x1, y0}, {x2, y2}, {G::kLineRight, y2}}};
  for (std::size_t i = 0; i < g.Points.size(); ++i)
    g.Polyline[i] = {RoundHalfEven(g.Points[i].X), PercentToRow(g.Points[i].Percent)};
}

} // namespace

int PercentToRow(double percent) { return G::kZeroRow - RoundHalfEven(120.0 * percent / 100.0); }

DiagramGeometry ComputeDiagram(const DiagramInputs& in)
{
  DiagramGeometry g;
  const AxisTexts axis = AxisTextsOf(in.OutputCode);
  g.DiaOutUnit = axis.Unit;
  g.OutputFactor = axis.Factor;
  g.OutputTexts.push_back({axis.Top, G::kLabelRight, 0, TextAnchor::Right});
  if (axis.Extra != nullptr) {
    g.OutputTexts.push_back({axis.Middle, G::kLabelRight, 48, TextAnchor::Right});
    g.OutputTexts.push_back({axis.Bottom, G::kLabelRight, 96, TextAnchor::Right});
    g.OutputTexts.push_back({axis.Extra, G::kLabelRight, 120, TextAnchor::Right});
    g.GridRows = {6, 54, 102};
  } else {
    g.OutputTexts.push_back({axis.Middle, G::kLabelRight, 60, TextAnchor::Right});
    g.OutputTexts.push_back({axis.Bottom, G::kLabelRight, 120, TextAnchor::Right});
    g.GridRows = {6, 66};
  }
  g.GridRows.push_back(G::kZeroRow); // the output zero, drawn two pixels thick
  g.GridRows.push_back(G::kZeroRow + 1);

  g.DiaAnfang = in.RangeBegin;
  g.DiaEnde = in.RangeEnd;
  g.BeginText = {FixedText(in.RangeBegin, 1, in.DecimalSeparator) + in.RangeUnit, G::kBeginColumn, G::kRangeTextTop,
                 TextAnchor::Centre};
  g.EndText = {FixedText(in.RangeEnd, 1, in.DecimalSeparator) + in.RangeUnit, G::kEndColumn, G::kRangeTextTop,
               TextAnchor::Centre};
  ComputeLine(in, g);

  if (in.RangeBegin == in.RangeEnd)
    return g; // axes and texts only
  const double begin = in.RangeBegin;
  const double end = in.RangeEnd;
  const int z = RoundHalfEven(G::kBeginColumn + kRangeWidth * -begin / (end - begin));
  if (z >= G::kBeginColumn && z <= G::kEndColumn) {
    g.ZeroColumn = z;
    // The "0" would run into the range texts near the range columns.
    if (z >= 100 && z <= 234)
      g.ZeroText = DiagramText{"0", z - 3, G::kRangeTextTop, TextAnchor::Left};
  }
  g.LineDrawn = true;
  return g;
}

std::string DiagramReadOut(const DiagramGeometry& g, int x, int y, const ReadOutTexts& texts, char decimalSeparator)
{
  if (!g.LineDrawn || x < G::kLineLeft || x > G::kLineRight || y < G::kFullRow || y > G::kZeroRow)
    return {};
  const double input =
      (static_cast<double>(g.DiaEnde) - g.DiaAnfang) * (x - G::kBeginColumn) / kRangeWidth + g.DiaAnfang;
  const double x1 = g.Points[1].X;
  const double x2 = g.Points[2].X;
  const double y0 = g.Points[1].Percent;
  const double y2 = g.Points[2].Percent;
  double percent = y2;
  if (x < x1)
    percent = y0;
  else if (x < x2)
    percent = (y2 - y0) * (x - x1) / (x2 - x1) + y0;
  return texts.Label + " " + std::to_string(RoundHalfEven(input)) + texts.InputUnit + texts.OutputCaption + " " +
         FixedText(percent * g.OutputFactor, 2, decimalSeparator) + g.DiaOutUnit;
}

} // namespace parmix
