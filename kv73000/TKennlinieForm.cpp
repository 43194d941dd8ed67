/*
 * A modal dialog for a user-entered characteristic: a table of input and temperature pairs, a
 * choice of input signal, a sensor text and a chart of the points. editor_ is built on the
 * caller's TDeviceParams and does all checking and storing. Every signal click or cell edit goes
 * to editor_ and is followed by FillGrid, which rewrites the titles and every cell from the editor
 * and redraws the chart. As a result the table always shows the editor's state, not what was
 * typed. OK closes the dialog with Accepted only when editor_.Store succeeds; Cancel rejects it.
 */
#include "TKennlinieForm.h"

#include "ChartPalette.h"
#include "TextFormat.h"
#include "UserPrompts.h"

#include "i18n/Strings.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace parmix {
namespace {

namespace kl = rs::kennlinie;
QString Q(const std::string& text) { return QString::fromStdString(text); }

} // namespace

TKennlinieForm::TKennlinieForm(TDeviceParams& devParams, TempUnit unit, char decimalSeparator, QWidget* parent)
    : QDialog(parent), editor_(devParams, unit, decimalSeparator)
{
  setObjectName(QStringLiteral("KennlinieForm"));
  setWindowTitle(QStringLiteral("Parmix"));
  // This is the starting size; FitGrid enlarges it later if the titles or the font need more room.
  setFixedSize(kClientWidth, kClientHeight);

  Label1 = new QLabel(this);
  QFont heading(QStringLiteral("Arial"));
  heading.setPixelSize(17);
  Label1->setFont(heading);
  Label2 = new QLabel(this);
  Edit1 = new QLineEdit(this);
  Edit1->setMaxLength(16);
  RadioGroup1 = new QGroupBox(this);
  RadioOhm = new QRadioButton(QStringLiteral("Ohm"), RadioGroup1);
  RadioMv = new QRadioButton(QStringLiteral("mV"), RadioGroup1);
  auto* signalChoice = new QButtonGroup(this);
  // The button ids are the signal values that RadioGroup1Click passes to the editor: 0 for Ohm and
  // 1 for mV, which matches the check at the end of the constructor.
  signalChoice->addButton(RadioOhm, 0);
  signalChoice->addButton(RadioMv, 1);
  auto* radioLayout = new QVBoxLayout(RadioGroup1);
  radioLayout->addWidget(RadioOhm);
  radioLayout->addWidget(RadioMv);
  Label3 = new QLabel(this);
  Label3->setWordWrap(true);

  // kRows rows by two columns, the input value and the temperature; the editor numbers these rows
  // from 1.
  StringGrid1 = new QTableWidget(CharacteristicEditor::kRows, 2, this);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->horizontalHeader()->setDefaultSectionSize(kMinColumnWidth);
  StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
  StringGrid1->verticalHeader()->setMinimumWidth(24);
  StringGrid1->setTabKeyNavigation(true);

  KennlinieSeries = new QLineSeries;
  KennlinieSeries->setPointsVisible(true);
  QPen pen(QColor::fromRgb(kSeriesColour), 2);
  KennlinieSeries->setPen(pen);
  KennlinieSeries->setMarkerSize(4); // pointer size 2
  auto* chart = new QChart;
  chart->addSeries(KennlinieSeries);
  chart->legend()->hide();
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->setBackgroundRoundness(0);
  // Tick labels with the user's decimal mark, and no thousands mark that could be read as one.
  QLocale ticks = decimalSeparator == ',' ? QLocale(QLocale::German) : QLocale::c();
  ticks.setNumberOptions(QLocale::OmitGroupSeparator);
  chart->setLocale(ticks);
  chart->setLocalizeNumbers(true);
  auto* axisX = new QValueAxis;
  auto* axisY = new QValueAxis;
  for (QValueAxis* axis : {axisX, axisY}) {
    QFont small = axis->labelsFont();
    small.setPixelSize(10);
    axis->setLabelsFont(small);
    // Localized labels need an explicit precision: a bare "%g" draws none at all.
    axis->setLabelFormat(QStringLiteral("%.6g"));
    axis->setTickCount(5);
  }
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  KennlinieSeries->attachAxis(axisX);
  KennlinieSeries->attachAxis(axisY);
  Chart1 = new QChartView(chart, this);
  Chart1->setRenderHint(QPainter::Antialiasing);
  SetOwnColour(*KennlinieSeries, QColor::fromRgb(kSeriesColour));
  KeepFollowingPalette(*Chart1);
  Chart1->setMinimumSize(kMinChartWidth, kMinChartHeight); // room for the tick labels of both axes

  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(this);

  // Layout: the heading, then the sensor-text row, then the grid beside the signal box, note and
  // stretching chart, and finally the buttons on the right.
  auto* top = new QVBoxLayout(this);
  top->addWidget(Label1);
  auto* textRow = new QHBoxLayout;
  textRow->addWidget(Label2);
  textRow->addWidget(Edit1, 1);
  top->addLayout(textRow);
  auto* body = new QHBoxLayout;
  body->addWidget(StringGrid1);
  auto* side = new QVBoxLayout;
  side->addWidget(RadioGroup1);
  side->addWidget(Label3);
  side->addWidget(Chart1, 1);
  body->addLayout(side, 1);
  top->addLayout(body, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  top->addLayout(buttons);

  connect(signalChoice, &QButtonGroup::idClicked, this, &TKennlinieForm::RadioGroup1Click);
  // Sent on every keystroke; textEdited does not fire for the setText below, so filling in the
  // current text does not send it back.
  connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& text) { editor_.SetSensorText(text.toStdString()); });
  connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // itemChanged also fires for FillGrid's own setText calls; filling_ suppresses those, so only
    // the user's edits are validated. Table rows are numbered from 0 and editor rows from 1, hence
    // the +1.
    if (!filling_)
      StringGrid1ValidateEntry(item->column(), item->row() + 1);
  });
  connect(ButtonOk, &QPushButton::clicked, this, &TKennlinieForm::ButtonOkClick);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  // FormShow: texts, the signal, the table and the chart.
  Label1->setText(QTr(kl::rseingebbareke));
  Label2->setText(QTr(kl::rssensortext));
  // The title is padded with a space on each side.
  RadioGroup1->setTitle(QLatin1Char(' ') + QTr(kl::rseingangssign) + QLatin1Char(' '));
  Label3->setText(QTr(kl::rstemperaturoh));
  ButtonCancel->setText(QTr(kl::rsabbrechen));
  Edit1->setText(Q(editor_.SensorText()));
  (editor_.Signal() == 1 ? RadioMv : RadioOhm)->setChecked(true);
  FillGrid();
}

void TKennlinieForm::UpdateTitles()
{
  // The titles are refit every time, because a signal change or another language can change their
  // width.
  StringGrid1->setHorizontalHeaderLabels({Q(editor_.InputTitle()), Q(editor_.TemperatureTitle())});
  FitGrid();
}

void TKennlinieForm::FitGrid()
{
  // Every column as wide as its title in this language, and all rows shown without scrolling.
  QHeaderView* header = StringGrid1->horizontalHeader();
  const QFontMetrics metrics(header->font());
  // The width starts with the row-number header and both frames; each column adds
  // max(kMinColumnWidth, title advance + kTitlePadding). For example, a title 90 px wide gives a
  // column of max(kMinColumnWidth, 90 + kTitlePadding).
  int width = StringGrid1->verticalHeader()->sizeHint().width() + 2 * StringGrid1->frameWidth();
  for (int column = 0; column < StringGrid1->columnCount(); ++column) {
    const QTableWidgetItem* title = StringGrid1->horizontalHeaderItem(column);
    const int text = title ? metrics.horizontalAdvance(title->text()) : 0;
    const int section = std::max(kMinColumnWidth, text + kTitlePadding);
    header->resizeSection(column, section);
    width += section;
  }
  StringGrid1->setFixedWidth(width);
  StringGrid1->setFixedHeight(header->sizeHint().height() + CharacteristicEditor::kRows * kRowHeight +
                              2 * StringGrid1->frameWidth());
  // The window grows with the grid where a language's titles or the font need it.
  setFixedSize(layout()->totalSizeHint().expandedTo(QSize(kClientWidth, kClientHeight)));
}

void TKennlinieForm::FillGrid()
{
  // filling_ also covers UpdateTitles, so nothing that happens while titles and cells are refilled
  // triggers validation.
  filling_ = true;
  UpdateTitles();
  for (int row = 1; row <= CharacteristicEditor::kRows; ++row)
    for (int column = 0; column < 2; ++column) {
      QTableWidgetItem* item = StringGrid1->item(row - 1, column);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringGrid1->setItem(row - 1, column, item);
      }
      item->setText(Q(editor_.Cell(column, row)));
    }
  filling_ = false;
  // The chart is drawn after filling_ is cleared and comes from editor_.ChartPoints, not from the
  // cell texts.
  DrawChart();
}

void TKennlinieForm::DrawChart()
{
  QList<QPointF> points;
  for (const ChartPoint& p : editor_.ChartPoints())
    points << QPointF(p.Input, p.Temperature);
  KennlinieSeries->replace(points);
  const auto axes = Chart1->chart()->axes();
  // With no points the series is emptied but the axes keep their last range.
  if (points.isEmpty() || axes.size() < 2)
    return;
  auto [minX, maxX] = std::minmax_element(points.begin(), points.end(), [](auto a, auto b) { return a.x() < b.x(); });
  auto [minY, maxY] = std::minmax_element(points.begin(), points.end(), [](auto a, auto b) { return a.y() < b.y(); });
  // The padding is 5 % of the span, but at least 1. Inputs from 100 to 200 give a pad of 5 and a
  // range of 95 to 205; a single point has a span of 0 and gets a pad of 1.
  const double padX = std::max(1.0, (maxX->x() - minX->x()) * 0.05);
  const double padY = std::max(1.0, (maxY->y() - minY->y()) * 0.05);
  // Inputs (Ohm, mV) of zero and above start the axis at 0 rather than at a negative round number.
  const double lowX = minX->x() >= 0.0 ? std::max(0.0, minX->x() - padX) : minX->x() - padX;
  axes[0]->setRange(lowX, maxX->x() + padX);
  axes[1]->setRange(minY->y() - padY, maxY->y() + padY);
  // Round tick values: 0, 50, 100 rather than -21.5, 45.1, ...
  for (QAbstractAxis* axis : axes)
    if (auto* values = qobject_cast<QValueAxis*>(axis))
      values->applyNiceNumbers();
}

// Returns the points as drawn in the chart.
QList<QPointF> TKennlinieForm::ChartPoints() const { return KennlinieSeries->points(); }

void TKennlinieForm::RadioGroup1Click(int signal)
{
  editor_.SelectSignal(signal);
  // The editor may change the titles and cells for the new signal, so everything is refilled.
  FillGrid();
}

void TKennlinieForm::StringGrid1ValidateEntry(int column, int row)
{
  // The cell's text is read back and validated by the editor. FillGrid then replaces every cell
  // with the editor's value, so a rejected entry shows whatever Cell returns for it.
  editor_.ValidateCell(column, row, StringGrid1->item(row - 1, column)->text().toStdString());
  FillGrid();
}

void TKennlinieForm::ButtonOkClick()
{
  // Only Accepted makes the caller (TKV73000Form::TabelleBitBtnClick) check the record for a
  // change.
  if (editor_.Store()) {
    accept();
    return;
  }
  FillGrid(); // the invalid rows are gone; the window stays open
  ShowMessage(this, QTr(CharacteristicEditor::kErrorText));
}

} // namespace parmix
