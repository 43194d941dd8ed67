/*
 * Compares the window's record with a fixed copy of a device read in a dialog. The window's record
 * is held by reference, so every rebuild sees its current values. ShowComparison runs
 * CompareRecords and rebuilds the summary, the table (one row per difference, with a take button
 * only for takeable fields) and the list of fields left out. TakeDifferences hands differences to
 * the Take callback, notes each takeable field reported as not taken, then compares again: taken
 * values leave the table, refused ones stay beside their note.
 */
#include "TDeviceCompareForm.h"

#include "TextFormat.h"
#include "compare/TakeDeviceValue.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace parmix {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QTableWidgetItem* Cell(const QString& text)
{
  auto* item = new QTableWidgetItem(text);
  // Only ItemIsEnabled is set, so the cells can be neither edited nor selected.
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

} // namespace

// window_ keeps a reference, so the record passed in must outlive the dialog.
TDeviceCompareForm::TDeviceCompareForm(QWidget* parent, const TDeviceParams& window, DeviceKind kind,
                                       TDeviceParams device, ProtocolOptions options, Take take)
    : QDialog(parent), window_(window), kind_(kind), device_(device), options_(std::move(options)),
      take_(std::move(take))
{
  setObjectName(QStringLiteral("DeviceCompareForm"));
  setWindowTitle(QTr(rs::compare::rsvergleichtitel));
  auto* layout = new QVBoxLayout(this);
  SummaryLabel = new QLabel(this);
  SummaryLabel->setWordWrap(true);
  layout->addWidget(SummaryLabel);
  DiffTable = new QTableWidget(0, 4, this);
  DiffTable->setHorizontalHeaderLabels({QTr(rs::compare::rsfeld), QTr(rs::compare::rsimfenster),
                                        QTr(rs::compare::rsimgeraet), QString()});
  DiffTable->verticalHeader()->hide();
  DiffTable->setSelectionMode(QAbstractItemView::NoSelection);
  DiffTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  DiffTable->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(DiffTable, 1);
  NotTakenLabel = new QLabel(this);
  NotTakenLabel->setWordWrap(true);
  layout->addWidget(NotTakenLabel);
  LeftOutLabel = new QLabel(this);
  LeftOutLabel->setWordWrap(true);
  layout->addWidget(LeftOutLabel);
  auto* buttons = new QHBoxLayout;
  TakeAllButton = new QPushButton(QTr(rs::compare::rsalleuebernehmen), this);
  CloseButton = new QPushButton(QTr(rs::compare::rsschliessen), this);
  buttons->addWidget(TakeAllButton);
  buttons->addStretch(1);
  buttons->addWidget(CloseButton);
  layout->addLayout(buttons);
  // Passes the differences of the comparison on show at the moment of the click, which is the
  // latest one after any earlier take.
  connect(TakeAllButton, &QPushButton::clicked, this, [this] { TakeDifferences(comparison_.Differences); });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
  resize(760, 420);
  ShowComparison();
}

QPushButton* TDeviceCompareForm::TakeButton(int row) const
{
  // nullptr for a row where ShowComparison placed no button.
  return qobject_cast<QPushButton*>(DiffTable->cellWidget(row, kTakeColumn));
}

void TDeviceCompareForm::ShowComparison()
{
  // The window's record is what the user edits and saves: a configuration, not a device read.
  comparison_ = CompareRecords({window_, kind_, ComparedRecord::Source::DataSet},
                               {device_, kind_, ComparedRecord::Source::Device}, options_);
  QStringList summary;
  // For example, differing kinds with equal fields give two lines, while equal kinds with
  // differences give an empty summary and a hidden label.
  if (comparison_.KindsDiffer)
    summary << Q(comparison_.KindsText);
  if (comparison_.Differences.empty())
    summary << QTr(rs::compare::rskeineunterschiede);
  SummaryLabel->setText(summary.join('\n'));
  SummaryLabel->setVisible(!summary.isEmpty());

  const auto& differences = comparison_.Differences;
  // setRowCount keeps the rows that still exist, so each one is overwritten below rather than
  // recreated.
  DiffTable->setRowCount(static_cast<int>(differences.size()));
  DiffTable->setVisible(!differences.empty());
  bool anyTakeable = false;
  for (int row = 0; row < static_cast<int>(differences.size()); ++row) {
    const ComparedDifference& d = differences[static_cast<std::size_t>(row)];
    // Shows the label with the field's name in brackets, as "label (Name)".
    DiffTable->setItem(row, kFieldColumn, Cell(QStringLiteral("%1 (%2)").arg(Q(d.Label), Q(std::string(d.Field->Name)))));
    DiffTable->setItem(row, kWindowColumn, Cell(Q(d.LeftText)));
    DiffTable->setItem(row, kDeviceColumn, Cell(Q(d.RightText)));
    // A row reused from the previous comparison may have held a button that its new, possibly
    // untakeable, difference must not keep.
    DiffTable->removeCellWidget(row, kTakeColumn);
    if (!IsTakeable(*d.Field))
      continue;
    anyTakeable = true;
    auto* take = new QPushButton(QTr(rs::compare::rsuebernehmen));
    DiffTable->setCellWidget(row, kTakeColumn, take);
    // The table is rebuilt after the take, which deletes this button: not while its click is delivered.
    connect(take, &QPushButton::clicked, this, [this, d] {
      QMetaObject::invokeMethod(this, [this, d] { TakeDifferences({d}); }, Qt::QueuedConnection);
    });
  }
  DiffTable->resizeColumnsToContents();
  DiffTable->resizeRowsToContents();
  // "Take all" is enabled only when at least one row received a button.
  TakeAllButton->setEnabled(anyTakeable);

  QStringList leftOut;
  for (const LeftOutFields& group : comparison_.LeftOut)
    leftOut << Q(group.Text);
  if (!leftOut.isEmpty())
    leftOut.prepend(QTr(rs::compare::rsnichtverglichen));
  LeftOutLabel->setText(leftOut.join('\n'));
}

void TDeviceCompareForm::TakeDifferences(const std::vector<ComparedDifference>& differences)
{
  // take_ returns fields, not differences, so each one is matched back to its difference to get
  // the label and the device's text for the note. Untakeable fields had no button and get no note.
  const std::vector<const RecordField*> notTaken = take_(differences);
  QStringList notes;
  for (const RecordField* field : notTaken)
    for (const ComparedDifference& d : differences)
      if (d.Field == field && IsTakeable(*field))
        notes << QString::fromStdString(FormatText(Tr(rs::compare::rsnichtuebernommen), {d.Label, d.RightText}));
  // Replaced on every take, so a take that everything accepted clears earlier notes.
  NotTakenLabel->setText(notes.join('\n'));
  ShowComparison();
}

} // namespace parmix
