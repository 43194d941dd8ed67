/*
 * Checks ComputeDiagram, which turns DiagramInputs (output code, rising or falling characteristic,
 * error behaviour, input range and, for adjustable outputs, output range) into the pixel geometry
 * of a transfer diagram. That geometry holds a four-point line, grid rows, output and range labels
 * and the column of input zero. DiagramReadOut maps a pixel back to an input and output value
 * through that geometry and returns an empty string off the line. The expected numbers fix the
 * layout: the line spans columns 45 to 291 and the input range 70 to 264, while 0 % and 100 %
 * output lie on rows 126 and 6.
 */
#include "kv73000/DiagramGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace parmix;

namespace {

// Builds inputs with a 0 ... 100 range by default; outBegin and outEnd are passed explicitly in
// the adjustable cases, output codes 8 and 9.
DiagramInputs Inputs(int output, int characteristic, int error, float begin = 0, float end = 100, float outBegin = 0,
                     float outEnd = 20)
{
  DiagramInputs in;
  in.OutputCode = output;
  in.CharacteristicPosition = characteristic;
  in.ErrorPosition = error;
  in.RangeBegin = begin;
  in.RangeEnd = end;
  in.OutBegin = outBegin;
  in.OutEnd = outEnd;
  return in;
}

// These are the label, unit and joining text of the read-out, as in "Temp 0 °C - Ausgang 4,00 mA".
const ReadOutTexts kGermanTemp{"Temp", " °C", " - Ausgang"};

} // namespace

TEST(DiagramGeometry, TransferLinePoints)
{
  struct Case {
    const char* what;
    DiagramInputs in;
    std::array<double, 4> x;       // x0, x1, x2, x3
    std::array<double, 2> percent; // y0, y2
    std::array<int, 2> rows;       // pixel rows of y0 and y2
  };
  // Points 0 and 1 share y0 and points 2 and 3 share y2, giving flat ends, and x1 and x2 move out
  // from 70 and 264 where the output goes on past the range. For 4 ... 20 mA, 19 % is 3.8 mA,
  // which is 1.25 % of the 16 mA span below 4 mA, so x1 = 70 - 0.0125 * 194 = 67.575. Rows follow
  // 126 - 1.2 * percent, so 19 % gives 103.2, rounded to 103.
  const std::vector<Case> cases{
      {"4 ... 20 mA rising, 22 mA upscale: 1 % below the zero, 2.5 % above the top",
       Inputs(1, 0, 0), {45, 67.575, 270.0625, 291}, {19, 102.5}, {103, 3}},
      {"0 ... 20 mA falling, range begin on error: no continuation", Inputs(0, 1, 1), {45, 70, 264, 291}, {100, 0},
       {6, 126}},
      {"adjustable 4 ... 12 mA falling, 22 mA upscale: d = 0.2", Inputs(9, 1, 0, 0, 100, 4, 12),
       {45, 65.15, 268.85, 291}, {61, 19}, {53, 103}},
      {"adjustable 2 ... 8 V rising, downscale", Inputs(8, 0, 2, 0, 100, 2, 8), {45, 65.15, 268.85, 291},
       {18.5, 81.5}, {104, 28}},
      {"adjustable 0 ... 20 mA rising: saturates at 0, no continuation below", Inputs(9, 0, 0, 0, 100, 0, 20),
       {45, 70, 268.85, 291}, {0, 102.5}, {126, 3}},
      {"2 ... 10 mA falling, upscale: 2.5 % at the begin, 1 % at the end", Inputs(5, 1, 0),
       {45, 63.9375, 266.425, 291}, {102.5, 19}, {3, 103}},
      {"0 ... 10 V rising, downscale", Inputs(2, 0, 2), {45, 70, 268.85, 291}, {0, 102.5}, {126, 3}},
      {"4 ... 20 mA rising, range end on error: the output stays in the range", Inputs(1, 0, 3),
       {45, 70, 264, 291}, {20, 100}, {102, 6}},
      {"no error behaviour selected counts as staying in the range", Inputs(1, 0, -1), {45, 70, 264, 291},
       {20, 100}, {102, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DiagramGeometry g = ComputeDiagram(c.in);
    // The range ends differ in every case, so a line is drawn.
    ASSERT_TRUE(g.LineDrawn);
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_NEAR(g.Points[i].X, c.x[i], 1e-9) << "point " << i;
    EXPECT_NEAR(g.Points[0].Percent, c.percent[0], 1e-6);
    EXPECT_NEAR(g.Points[1].Percent, c.percent[0], 1e-6);
    EXPECT_NEAR(g.Points[2].Percent, c.percent[1], 1e-6);
    EXPECT_NEAR(g.Points[3].Percent, c.percent[1], 1e-6);
    EXPECT_EQ(g.Polyline[0].Y, c.rows[0]);
    EXPECT_EQ(g.Polyline[3].Y, c.rows[1]);
  }
}

TEST(DiagramGeometry, PolylineIsRoundedToPixels)
{
  // Polyline rounds Points to whole pixels, so 67.575 becomes 68 and 270.0625 becomes 270.
  const DiagramGeometry g = ComputeDiagram(Inputs(1, 0, 0));
  const std::array<PixelPoint, 4> expected{{{45, 103}, {68, 103}, {270, 3}, {291, 3}}};
  EXPECT_EQ(g.Polyline, expected);
  EXPECT_EQ(PercentToRow(0), 126);
  EXPECT_EQ(PercentToRow(100), 6);
}

TEST(DiagramGeometry, ZeroLineOfTheInput)
{
  struct Case {
    float begin, end;
    std::optional<int> column;
    std::optional<int> textX;
  };
  // The column is 70 + (0 - begin) / (end - begin) * 194, which is 167 for -100 ... 100. The "0"
  // label stands 3 pixels left of the column on row 131, and only when the column lies strictly
  // inside the range. When 0 is outside the range there is no column.
  const std::vector<Case> cases{
      {0, 100, 70, std::nullopt},    // at the range begin: lines, but no room for the "0"
      {-50, 150, 118, 115},          // round(118.5) = 118, the even neighbour
      {-100, 100, 167, 164},
      {-200, 0, 264, std::nullopt},
      {50, 150, std::nullopt, std::nullopt}, // 0 lies left of the range
      {-150, -50, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.begin) + " ... " + std::to_string(c.end));
    const DiagramGeometry g = ComputeDiagram(Inputs(1, 0, 0, c.begin, c.end));
    EXPECT_EQ(g.ZeroColumn, c.column);
    ASSERT_EQ(g.ZeroText.has_value(), c.textX.has_value());
    if (c.textX) {
      EXPECT_EQ(g.ZeroText->Text, "0");
      EXPECT_EQ(g.ZeroText->X, *c.textX);
      EXPECT_EQ(g.ZeroText->Top, 131);
    }
  }
}

TEST(DiagramGeometry, EqualRangeValuesDrawAxesAndTextsOnly)
{
  // With begin equal to end, the line and the zero column are left out, but the four output labels
  // and both range labels still appear. Range labels use one decimal, and the defaults of
  // DiagramInputs give "," and " °C"; the read-out is empty.
  const DiagramGeometry g = ComputeDiagram(Inputs(1, 0, 0, 50, 50));
  EXPECT_FALSE(g.LineDrawn);
  EXPECT_FALSE(g.ZeroColumn.has_value());
  EXPECT_EQ(g.OutputTexts.size(), 4U);
  EXPECT_EQ(g.BeginText.Text, "50,0 °C");
  EXPECT_EQ(g.EndText.Text, "50,0 °C");
  EXPECT_EQ(DiagramReadOut(g, 100, 50, kGermanTemp, ','), "");
}

TEST(DiagramGeometry, AxisTextsByOutput)
{
  struct Case {
    int output;
    std::vector<std::string> texts; // top, middle, bottom[, extra]
    std::vector<int> rows;          // grid rows
    std::string unit;
  };
  // Plain scales put grid rows at 100 %, 50 % and 0 % output. Live-zero scales put the middle at
  // 60 % and the live zero at 20 %, on rows 54 and 102, and add a fourth "0" label. The adjustable
  // codes 8 and 9 show the full 0 ... 10 V and 0 ... 20 mA scales.
  const std::vector<int> plain{6, 66, 126, 127};
  const std::vector<int> liveZero{6, 54, 102, 126, 127};
  const std::vector<Case> cases{
      {0, {"20 mA", "10 mA", "0 mA"}, plain, " mA"},
      {1, {"20 mA", "12 mA", "4 mA", "0 mA"}, liveZero, " mA"},
      {2, {"10 V", "5 V", "0 V"}, plain, " V"},
      {3, {"5 V", "2.5 V", "0 V"}, plain, " V"},
      {4, {"10 mA", "5 mA", "0 mA"}, plain, " mA"},
      {5, {"10 mA", "6 mA", "2 mA", "0 mA"}, liveZero, " mA"},
      {6, {"10 V", "6 V", "2 V", "0 V"}, liveZero, " V"},
      {7, {"5 V", "3 V", "1 V", "0 V"}, liveZero, " V"},
      {8, {"10 V", "5 V", "0 V"}, plain, " V"},
      {9, {"20 mA", "10 mA", "0 mA"}, plain, " mA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    const DiagramGeometry g = ComputeDiagram(Inputs(c.output, 0, 0));
    std::vector<std::string> texts;
    for (const DiagramText& t : g.OutputTexts) {
      texts.push_back(t.Text);
      EXPECT_EQ(t.X, 42);
      EXPECT_EQ(t.Anchor, TextAnchor::Right);
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(g.GridRows, c.rows);
    EXPECT_EQ(g.DiaOutUnit, c.unit);
    // Each label stands 6 pixels above its grid line; a live zero's 0 sits above the output zero.
    EXPECT_EQ(g.OutputTexts[0].Top, 0);
    EXPECT_EQ(g.OutputTexts[1].Top, c.rows[1] - 6);
    EXPECT_EQ(g.OutputTexts.back().Top, 120);
  }
}

TEST(DiagramGeometry, RangeTextsUseTheUserDecimalSeparatorAndUnit)
{
  DiagramInputs in = Inputs(1, 0, 0, -50, 150);
  in.RangeUnit = " °F";
  in.DecimalSeparator = '.';
  const DiagramGeometry g = ComputeDiagram(in);
  // Range labels are centred under columns 70 and 264 on row 131, with one decimal and the
  // separator and unit given in the inputs.
  EXPECT_EQ(g.BeginText, (DiagramText{"-50.0 °F", 70, 131, TextAnchor::Centre}));
  EXPECT_EQ(g.EndText, (DiagramText{"150.0 °F", 264, 131, TextAnchor::Centre}));
}

TEST(DiagramGeometry, ReadOut)
{
  struct Case {
    const char* what;
    DiagramInputs in;
    int x, y;
    char separator;
    std::string text;
  };
  // x picks the input value, linear from the range begin at column 70 to the end at 264, and the
  // output is read off the line at that column. y only has to lie between rows 6 and 126. At
  // column 45 the input is -25 / 194 * 100 = -12.9, shown as -13, with the output held on the flat
  // end at 3,80 mA. Temperatures are whole numbers and outputs have two decimals.
  const std::vector<Case> cases{
      {"4 ... 20 mA at the range begin", Inputs(1, 0, 0), 70, 50, ',', "Temp 0 °C - Ausgang 4,00 mA"},
      {"English separator", Inputs(1, 0, 0), 70, 50, '.', "Temp 0 °C - Ausgang 4.00 mA"},
      {"mid range", Inputs(1, 0, 1), 167, 50, ',', "Temp 50 °C - Ausgang 12,00 mA"},
      {"saturated below the range", Inputs(1, 0, 0), 45, 6, ',', "Temp -13 °C - Ausgang 3,80 mA"},
      {"saturated above the range", Inputs(1, 0, 0), 291, 126, ',', "Temp 114 °C - Ausgang 20,50 mA"},
      {"0 ... 5 V falling", Inputs(3, 1, 1), 264, 100, ',', "Temp 100 °C - Ausgang 0,00 V"},
      {"adjustable 4 ... 12 mA falling at the begin", Inputs(9, 1, 0, 0, 100, 4, 12), 60, 100, ',',
       "Temp -5 °C - Ausgang 12,20 mA"},
      {"left of the line", Inputs(1, 0, 0), 44, 50, ',', ""},
      {"right of the line", Inputs(1, 0, 0), 292, 50, ',', ""},
      {"above 100 %", Inputs(1, 0, 0), 100, 5, ',', ""},
      {"below 0 %", Inputs(1, 0, 0), 100, 127, ',', ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DiagramReadOut(ComputeDiagram(c.in), c.x, c.y, kGermanTemp, c.separator), c.text) << c.what;
}
