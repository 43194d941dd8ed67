/*
 * Runs the commissioning sheet dialog on top of CommissioningListModel. Loading goes LoadSheet,
 * then ReadRecord to merge the states stored in the record database, then GoToFirstOpen, then
 * ShowList. A write goes from ButtonWriteClick into DeviceTransfer and comes back through a
 * callback into WriteDone, which records it with RecordDeviceWrite, finishes the line in the model
 * and redraws. ShowList rebuilds every table row; ShowCurrent only syncs the selection, the
 * buttons and the status text, and it also runs on every transfer state change. notice_ is shared
 * by the handlers: each user action clears it first, and ShowCurrent puts it above the status.
 */
#include "TCommissioningListForm.h"

#include "FilePaths.h"
#include "HelpSystem.h"
#include "AppState.h"
#include "SettingsStore.h"
#include "TextFormat.h"
#include "UserPrompts.h"
#include "WriteRecording.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace parmix {
namespace {

namespace b = rs::batchlist;
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The settings value that keeps the sheet last loaded, as a full path.
constexpr char kLastSheetSetting[] = "CommissioningSheet";

// An empty localizer language falls back to "de".
std::string Language() { return AppLocalizer().Language().empty() ? "de" : AppLocalizer().Language(); }

} // namespace

TCommissioningListForm::TCommissioningListForm(QWidget* parent, AppState& state, const QString& databaseText)
    : QDialog(parent), state_(state), transfer_(state, this), databaseText_(databaseText)
{
  setObjectName(QStringLiteral("CommissioningListForm"));
  SetHelpKeyword(this, QStringLiteral("HTML/common/commissioning.html"));
  ButtonLoad = new QPushButton(this);
  FileLabel = new QLabel(this);
  // Six columns, matching the six header labels in ApplyCaptions and the six texts ShowList writes
  // into each row.
  LineTable = new QTableWidget(0, 6, this);
  LineTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LineTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  LineTable->setSelectionMode(QAbstractItemView::SingleSelection);
  LineTable->verticalHeader()->hide();
  LineTable->horizontalHeader()->setStretchLastSection(true);
  // Column 5 is the check text, which takes the width the other columns leave.
  LineTable->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
  StatusLabel = new QLabel(this);
  StatusLabel->setWordWrap(true);
  ButtonWrite = new QPushButton(this);
  ButtonSkip = new QPushButton(this);
  ButtonBack = new QPushButton(this);
  ButtonClose = new QPushButton(this);

  auto* top = new QHBoxLayout;
  top->addWidget(ButtonLoad);
  top->addWidget(FileLabel, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonWrite);
  buttons->addWidget(ButtonSkip);
  buttons->addWidget(ButtonBack);
  buttons->addStretch(1);
  buttons->addWidget(ButtonClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(LineTable, 1);
  layout->addWidget(StatusLabel);
  layout->addLayout(buttons);
  resize(900, 520);
  ApplyCaptions();

  connect(ButtonLoad, &QPushButton::clicked, this, &TCommissioningListForm::ButtonLoadClick);
  connect(ButtonWrite, &QPushButton::clicked, this, &TCommissioningListForm::ButtonWriteClick);
  connect(ButtonSkip, &QPushButton::clicked, this, [this] {
    notice_.clear();
    model_.Skip();
    ShowList();
  });
  connect(ButtonBack, &QPushButton::clicked, this, [this] {
    notice_.clear();
    model_.Previous();
    ShowList();
  });
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(LineTable, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (row >= 0 && static_cast<std::size_t>(row) != model_.CurrentIndex().value_or(model_.Count())) {
      notice_.clear();
      model_.Select(static_cast<std::size_t>(row));
      ShowCurrent();
    }
  });
  // The buttons wait while a write runs.
  connect(&transfer_, &DeviceTransfer::stateChanged, this, &TCommissioningListForm::ShowCurrent);
  // The sheet last loaded comes back with the window, at the line where the work stopped.
  if (const auto last = ReadStringValue(QString::fromLatin1(kLastSheetSetting)); last && QFileInfo(*last).isFile())
    LoadSheet(*last);
  else
    ShowList();
}

void TCommissioningListForm::ApplyCaptions()
{
  setWindowTitle(QTr(b::rstitel));
  ButtonLoad->setText(QTr(b::rsladen));
  ButtonWrite->setText(QTr(b::rsschreiben));
  ButtonSkip->setText(QTr(b::rsueberspringen));
  ButtonBack->setText(QTr(b::rszurueck));
  ButtonClose->setText(QTr(b::rsschliessen));
  // The check's text, often long, comes last, so the state and serial number stay in sight.
  LineTable->setHorizontalHeaderLabels({QTr(b::rsmessstelle), QTr(b::rstyp), QTr(b::rsmessung), QTr(b::rszustand),
                                        QTr(b::rsseriennummer), QTr(b::rspruefung)});
}

// The states come from the record, as the record window reads it; a database that cannot be read
// leaves every line as the sheet has it and says why.
void TCommissioningListForm::ReadRecord()
{
  std::string problem;
  // The store is made on the first read only and reused for later sheets; if ChosenStore fails,
  // store_ stays null and is tried again on the next load.
  if (!store_)
    store_ = ChosenStore(databaseText_, &problem);
  if (store_)
    if (auto entries = store_->List(&problem))
      model_.SetRecord(*entries);
  // problem can come from making the store or from listing it; when listing fails, SetRecord is
  // not called and the lines keep what the sheet gave them.
  if (!problem.empty())
    notice_ = Q(problem);
}

void TCommissioningListForm::ButtonLoadClick()
{
  FileDialogRequest request;
  request.Caption = QTr(b::rstitel);
  const auto last = ReadStringValue(QString::fromLatin1(kLastSheetSetting));
  // The file dialog starts in the folder of the sheet last loaded, if the setting exists.
  request.Folder = StartFolderOf(last ? QFileInfo(*last).absolutePath() : QString());
  request.Filter = QTr(rs::record::rscsvfilter);
  request.DefaultSuffix = QStringLiteral("csv");
  const QString path = AskOpenFileName(this, request);
  if (path.isEmpty())
    return;
  LoadSheet(path);
  // Stored only after the user picked a file; it is stored even when the model reports a problem
  // with reading the sheet.
  WriteStringValue(QString::fromLatin1(kLastSheetSetting), path);
}

void TCommissioningListForm::LoadSheet(const QString& path)
{
  notice_.clear();
  // The order matters: the new sheet first, then the record's states applied to its lines, then
  // GoToFirstOpen, which so sees those states.
  model_.SetSheet(ReadCommissioningSheet(PathFromQString(path)));
  FileLabel->setText(QFileInfo(path).fileName());
  FileLabel->setToolTip(QDir::toNativeSeparators(path));
  ReadRecord();
  model_.GoToFirstOpen();
  ShowList();
}

void TCommissioningListForm::ButtonWriteClick()
{
  const SheetPoint* point = model_.Current();
  // Besides the button being disabled, this guard refuses a second write while one runs or when no
  // line is current.
  if (!model_.CanWrite() || point == nullptr || transfer_.Running())
    return;
  notice_.clear();
  // A copy of the parameters as sent, so the callback records what actually went out even if the
  // current line changes meanwhile.
  const TDeviceParams sent = point->Params;
  const QString line = Q(FormatText(Tr(b::rsschreibenzeile), {point->Tag}));
  transfer_.Write(point->Kind, sent, line, {},
                  [self = QPointer<TCommissioningListForm>(this), kind = point->Kind, sent](const TransferReport& report) {
                    // The QPointer is null if the dialog was destroyed before the transfer
                    // reported, and the result is then dropped; kind and sent were captured by
                    // value for the same reason.
                    if (self)
                      self->WriteDone(kind, report, sent);
                  });
}

// Recorded as a device window records its write; the line takes the outcome (the session's state of
// the line stands over the record's, which is read again with the next sheet).
void TCommissioningListForm::WriteDone(DeviceKind kind, const TransferReport& report, const TDeviceParams& sent)
{
  const std::optional<RecordedWrite> recorded = RecordDeviceWrite(state_, kind, report, sent, std::nullopt);
  // An empty result means nothing reached a device; the line stays unfinished and the failure text
  // names the port.
  if (!recorded) { // nothing reached a device: the line stays as it was
    notice_ = WriteFailureText(report, state_.PortName());
    ShowCurrent();
    return;
  }
  const WriteEntryParts& parts = recorded->Parts;
  if (!recorded->Stored.Message.empty())
    notice_ = Q(recorded->Stored.Message);
  std::optional<std::uint32_t> serial;
  // A serial number is taken only from a read-back that gives a nonzero one; otherwise Finish gets
  // none.
  if (parts.After && parts.After->SerialNo != 0)
    serial = parts.After->SerialNo;
  // Verified needs both success and a verified read-back; a write that reached the device without
  // verification is Written; anything else is Failed.
  const PointState state = report.Succeeded() && report.Verified ? PointState::Verified
                           : report.Unverified()                  ? PointState::Written
                                                                  : PointState::Failed;
  // For any outcome but Verified the outcome text becomes the notice, unless the store already
  // reported a message.
  if (state != PointState::Verified && notice_.isEmpty())
    notice_ = Q(parts.Outcome);
  model_.Finish(state, serial);
  ShowList();
}

void TCommissioningListForm::ShowList()
{
  // setRowCount and setItem move the current cell; without the blocker currentCellChanged would
  // fire and select a line.
  const QSignalBlocker quiet(LineTable);
  const std::string language = Language();
  LineTable->setRowCount(static_cast<int>(model_.Count()));
  for (std::size_t i = 0; i < model_.Count(); ++i) {
    // A TempUnit setting of 1 means Fahrenheit; every other value means Celsius.
    const ListRowText row = model_.RowText(i, language, state_.TempUnit == 1 ? TempUnit::Fahrenheit : TempUnit::Celsius);
    const int r = static_cast<int>(i);
    int column = 0;
    for (const std::string* text : {&row.Tag, &row.Kind, &row.Summary, &row.State, &row.SerialNo, &row.Check}) {
      auto* item = new QTableWidgetItem(Q(*text));
      // The full text is also the tooltip, since the last column can cut it off.
      item->setToolTip(item->text());
      LineTable->setItem(r, column++, item);
    }
  }
  // The check's column takes the width left; its whole text is the tooltip and, for the current
  // line, the status below.
  for (int column = 0; column + 1 < LineTable->columnCount(); ++column)
    LineTable->resizeColumnToContents(column);
  ShowCurrent();
}

void TCommissioningListForm::ShowCurrent()
{
  {
    // Blocked so that selectRow does not fire currentCellChanged and re-select the line, clearing
    // the notice.
    const QSignalBlocker quiet(LineTable);
    if (const auto current = model_.CurrentIndex())
      LineTable->selectRow(static_cast<int>(*current));
    else
      LineTable->clearSelection();
  }
  // While a write runs, every button but Close and the table are disabled; the stateChanged
  // connection calls this again when it ends.
  const bool idle = !transfer_.Running();
  ButtonLoad->setEnabled(idle);
  LineTable->setEnabled(idle); // the write finishes the line it began with
  ButtonWrite->setEnabled(idle && model_.CanWrite());
  ButtonSkip->setEnabled(idle && model_.CurrentIndex().has_value());
  ButtonBack->setEnabled(idle && model_.CanGoBack());
  QString status;
  // Status precedence: a sheet problem first, then the current line's tag or its refusals, then
  // the done text when lines exist but none is current; an empty sheet gives no status.
  if (!model_.Problem().empty())
    status = Q(model_.Problem());
  else if (const SheetPoint* point = model_.Current())
    status = point->Good() ? Q(FormatText(Tr(b::rsaktuell), {point->Tag})) : Q(model_.CurrentRefusals());
  else if (model_.Count() > 0)
    status = QTr(b::rsfertig);
  if (!notice_.isEmpty())
    status = notice_ + (status.isEmpty() ? QString() : QStringLiteral("\n") + status);
  StatusLabel->setText(status);
}

void OpenCommissioningList(QWidget* parent, AppState& state, const QString& databaseText)
{
  // The form lives on this stack frame and exec blocks until it closes; the QPointer in the write
  // callback covers a transfer outliving it.
  TCommissioningListForm form(parent, state, databaseText);
  form.exec();
}

} // namespace parmix
