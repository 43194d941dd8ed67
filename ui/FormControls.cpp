#include "FormControls.h"

#include "PaintColours.h"
#include "kv73000/NumberEntry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>

namespace parmix {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

char UserDecimalSeparator()
{
  const QString point = QLocale().decimalPoint();
  return point.isEmpty() ? '.' : point.at(0).toLatin1();
}

void ApplyList(QComboBox* box, const ListView& list)
{
  const QSignalBlocker block(box);
  QStringList items;
  for (const std::string& item : list.Items)
    items << Q(item);
  QStringList current;
  for (int i = 0; i < box->count(); ++i)
    current << box->itemText(i);
  if (current != items) {
    box->clear();
    box->addItems(items);
  }
  box->setCurrentIndex(list.Selected);
}

void ApplyNumber(QDoubleSpinBox* field, const NumberFieldView& view)
{
  const QSignalBlocker block(field);
  field->setRange(view.Min, view.Max);
  field->setValue(view.Value);
  QPalette palette; // the application's colours, or the red of a span error with a text that reads on it
  if (view.Alert) {
    const QColor alert = QColor::fromRgb(0xFF000000U | kAlertColour);
    palette.setColor(QPalette::Base, alert);
    palette.setColor(QPalette::Text, TextOn(alert));
  }
  field->setPalette(palette);
}

void ApplyText(QLineEdit* edit, const std::string& text)
{
  const QString q = Q(text);
  if (edit->text() == q)
    return;
  const QSignalBlocker block(edit);
  edit->setText(q);
}

void SetLabel(QLabel* label, const QString& text)
{
  label->setText(text);
  if (!label->wordWrap())
    label->adjustSize();
}

// A caption longer than its fixed-size button gets a smaller font instead of being cut off.
void SetButtonText(QPushButton* button, const QString& text)
{
  button->setText(text);
  QFont font = button->parentWidget()->font();
  const int room = button->width() - 12;
  while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() > 6.0)
    font.setPointSizeF(font.pointSizeF() - 0.5);
  button->setFont(font);
}

// The open list is as wide as its longest entry, so no sensor name is cut off there.
void WidenPopup(QComboBox* box)
{
  int widest = box->width();
  const QFontMetrics metrics(box->font());
  for (int i = 0; i < box->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)) + 32);
  box->view()->setMinimumWidth(widest);
}

QLabel* ErrorLabel(QWidget* parent)
{
  auto* label = new QLabel(parent);
  // Pure red reads on a light and on a dark window (contrast above 3 on both).
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(palette);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

QLabel* SimulationBannerLabel(QWidget* parent)
{
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("SimulationBanner"));
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  // Signal colours that read the same on light and dark themes.
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, QColor(255, 140, 0));
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

void NoDefaultButtons(QWidget* window)
{
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
}

namespace {

// Optionally signed digits with at most one decimal mark, a comma or a point: what a number field
// lets through while the user types.
const QRegularExpression& DecimalPattern()
{
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*[+-]?\d*([.,]\d*)?\s*$)"));
  return pattern;
}

// A range field as users type into it: a comma or a point marks the decimals whatever the locale,
// and a value beyond the limits is taken and shown as the limit when typing is done (1400 in a
// field up to 850 becomes 850) instead of the keystroke being dropped.
class TypedNumberField : public QDoubleSpinBox {
public:
  using QDoubleSpinBox::QDoubleSpinBox;

protected:
  QValidator::State validate(QString& text, int&) const override
  {
    if (!DecimalPattern().match(text).hasMatch())
      return QValidator::Invalid;
    return ParseDecimal(text.toStdString(), '.') ? QValidator::Acceptable : QValidator::Intermediate;
  }
  // The spin box bounds the value to the limits and shows it.
  double valueFromText(const QString& text) const override
  {
    return ParseDecimal(text.toStdString(), '.').value_or(value());
  }
  void fixup(QString&) const override {} // an unfinished text ("-", "") keeps the last value
};

} // namespace

void AcceptDecimals(QLineEdit* edit)
{
  edit->setValidator(new QRegularExpressionValidator(DecimalPattern(), edit));
}

QDoubleSpinBox* NumberField(QWidget* parent, int decimals, double step)
{
  auto* field = new TypedNumberField(parent);
  field->setDecimals(decimals);
  field->setSingleStep(step);
  field->setKeyboardTracking(false); // the record takes the value when typing is done
  field->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  return field;
}

} // namespace parmix
