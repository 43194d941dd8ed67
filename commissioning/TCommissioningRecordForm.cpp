/*
 * Shows the commissioning record as a filtered list with the selected entry's field differences
 * below it. The database is read once, when the window opens, into a RecordListModel, and a
 * RecordTableModel lets the QTableView fetch only the cells it shows. Each filter edit runs
 * FilterChange, then ShowList, which reloads the table, sizes its columns, restores the selection
 * and updates the problem and count labels before ShowDetails. Selecting an entry loads its full
 * data from the store on first use. The buttons save the selected entry's before or after
 * configuration as a data-set file, or export the shown rows as CSV.
 */
#include "TCommissioningRecordForm.h"

#include "FilePaths.h"
#include "HelpSystem.h"
#include "FormControls.h"
#include "UserPrompts.h"
#include "dataset/FileAccess.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace parmix {
namespace {

namespace r = rs::record;
QString T(const ResourceString& rs) { return QString::fromStdString(Tr(rs)); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A button caption as a dialog title: without its mnemonic and the dots that promise a dialog.
QString TitleOf(const ResourceString& rs)
{
  // A caption such as "Save &before ..." becomes "Save before"; only a trailing " ..." with a
  // space before it is removed.
  QString title = T(rs);
  title.remove(QLatin1Char('&'));
  if (title.endsWith(QLatin1String(" ...")))
    title.chop(4);
  return title;
}

} // namespace

TCommissioningRecordForm::TCommissioningRecordForm(QWidget* parent, const ProtocolOptions& options, const QString& databaseText)
    : QDialog(parent)
{
  setObjectName(QStringLiteral("CommissioningRecordForm"));
  SetHelpKeyword(this, QStringLiteral("HTML/common/commissioning.html"));
  model_.SetDisplayOptions(options);
  TagEdit = new QLineEdit(this);
  SerialEdit = new QLineEdit(this);
  // Digits only in the serial filter; the empty text is accepted and filters nothing.
  SerialEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), SerialEdit));
  SinceEdit = new QLineEdit(this);
  ProblemLabel = new QLabel(this);
  ProblemLabel->setWordWrap(true);
  EntryList = new QTableView(this);
  table_ = new RecordTableModel(model_, this);
  EntryList->setModel(table_);
  EntryList->setSelectionBehavior(QAbstractItemView::SelectRows);
  EntryList->setSelectionMode(QAbstractItemView::SingleSelection);
  EntryList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  EntryList->horizontalHeader()->setStretchLastSection(true);
  // One default height for every row, derived from the font plus 6 pixels, instead of measuring
  // rows.
  EntryList->verticalHeader()->setDefaultSectionSize(EntryList->fontMetrics().height() + 6);
  CountLabel = new QLabel(this);
  DatabaseLabel = new QLabel(this);
  DifferenceTable = new QTableWidget(0, 3, this);
  DifferenceTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DifferenceTable->verticalHeader()->hide();
  DifferenceTable->horizontalHeader()->setStretchLastSection(true);
  NoteLabel = new QLabel(this);
  ButtonSaveBefore = new QPushButton(this);
  ButtonSaveAfter = new QPushButton(this);
  ButtonCsv = new QPushButton(this);
  ButtonClose = new QPushButton(this);

  auto* filters = new QHBoxLayout;
  // Each caption label gets its edit as buddy, so the label's mnemonic moves focus into the edit.
  for (auto [label, edit] : {std::pair{&r::rsfiltermessstelle, TagEdit}, std::pair{&r::rsfilterserie, SerialEdit},
                             std::pair{&r::rsfilterseit, SinceEdit}}) {
    auto* caption = new QLabel(T(*label), this);
    caption->setBuddy(edit);
    filters->addWidget(caption);
    filters->addWidget(edit, 1);
  }
  auto* status = new QHBoxLayout;
  status->addWidget(CountLabel);
  status->addStretch(1);
  status->addWidget(DatabaseLabel);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonSaveBefore);
  buttons->addWidget(ButtonSaveAfter);
  buttons->addWidget(ButtonCsv);
  buttons->addStretch(1);
  buttons->addWidget(ButtonClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addWidget(ProblemLabel);
  layout->addWidget(EntryList, 3);
  layout->addLayout(status);
  layout->addWidget(DifferenceTable, 2);
  layout->addWidget(NoteLabel);
  layout->addLayout(buttons);
  resize(900, 620);
  ApplyCaptions();

  connect(TagEdit, &QLineEdit::textChanged, this, &TCommissioningRecordForm::FilterChange);
  connect(SerialEdit, &QLineEdit::textChanged, this, &TCommissioningRecordForm::FilterChange);
  connect(SinceEdit, &QLineEdit::textChanged, this, &TCommissioningRecordForm::FilterChange);
  connect(EntryList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TCommissioningRecordForm::EntryListSelectionChange);
  connect(ButtonSaveBefore, &QPushButton::clicked, this, [this] { SaveConfigurationClick(EntrySide::Before); });
  connect(ButtonSaveAfter, &QPushButton::clicked, this, [this] { SaveConfigurationClick(EntrySide::After); });
  connect(ButtonCsv, &QPushButton::clicked, this, &TCommissioningRecordForm::ButtonCsvClick);
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);

  // The database is read once at opening; a database that cannot be read shows why, in place of the list.
  store_ = ChosenStore(databaseText, &databaseProblem_);
  // databaseProblem_ can be filled by making the store or by listing it; it stays for the window's
  // lifetime and replaces the date filter's problem in the problem label.
  if (store_) {
    DatabaseLabel->setText(FormatText(Tr(r::rsdatenbank), {store_->Location().Shown().toStdString()}).c_str());
    if (auto entries = store_->List(&databaseProblem_))
      model_.SetEntries(std::move(*entries));
  }
  ShowList();
}

void TCommissioningRecordForm::ApplyCaptions()
{
  setWindowTitle(T(r::rstitel));
  SinceEdit->setPlaceholderText(T(r::rsdatumhinweis));
  DifferenceTable->setHorizontalHeaderLabels({T(r::rsfeld), T(r::rsvorher), T(r::rsnachher)});
  ButtonSaveBefore->setText(T(r::rsvorherspeichern));
  ButtonSaveAfter->setText(T(r::rsnachherspeichern));
  ButtonCsv->setText(T(r::rscsvexport));
  ButtonClose->setText(T(r::rsschliessen));
}

void TCommissioningRecordForm::FilterChange()
{
  // Every edit reapplies all three filters; the date text is trimmed first, so surrounding spaces
  // do not count.
  model_.SetTagFilter(TagEdit->text().toStdString());
  model_.SetSerialFilter(SerialEdit->text().toStdString());
  model_.SetSinceFilter(SinceEdit->text().trimmed().toStdString());
  ShowList();
}

void TCommissioningRecordForm::EntryListSelectionChange()
{
  const QModelIndexList rows = EntryList->selectionModel()->selectedRows();
  // Single selection: the first selected row, or none when the selection was cleared.
  model_.Select(rows.isEmpty() ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(rows.front().row())));
  // The full entry is loaded only when an id is selected, a store exists and the model does not
  // hold that entry yet; a failed load shows a message and the details stay empty.
  if (const auto id = model_.SelectedId(); id && store_ && !model_.SelectedEntry()) {
    std::string message;
    if (auto entry = store_->Load(*id, &message))
      model_.SetSelectedEntry(std::move(*entry));
    else
      ShowMessage(this, Q(message));
  }
  ShowDetails();
}

void TCommissioningRecordForm::ShowList()
{
  // Reloaded before sizing, so the widths measure the rows now shown.
  table_->Reload();
  // Each column as wide as what it shows (the rows in view), a long outcome at most 40 characters.
  EntryList->resizeColumnsToContents();
  // The cap is 40 average characters: with a 7-pixel average width, no column is wider than 280
  // pixels.
  const int widest = EntryList->fontMetrics().averageCharWidth() * 40;
  for (int column = 0; column < table_->columnCount(); ++column)
    EntryList->setColumnWidth(column, std::min(EntryList->columnWidth(column), widest));
  if (const auto row = model_.SelectedRow()) {
    // Blocked so that restoring the model's selection after a filter change does not run
    // EntryListSelectionChange and load the entry again.
    const QSignalBlocker quiet(EntryList->selectionModel());
    EntryList->selectRow(static_cast<int>(*row));
  }
  const std::string& problem = databaseProblem_.empty() ? model_.SinceProblem() : databaseProblem_;
  ProblemLabel->setText(Q(problem));
  ProblemLabel->setVisible(!problem.empty());
  CountLabel->setText(Q(model_.CountText()));
  // CSV export only when at least one row passes the filters.
  ButtonCsv->setEnabled(model_.ShownCount() > 0);
  ShowDetails();
}

void TCommissioningRecordForm::ShowDetails()
{
  const RecordDetails details = model_.Details();
  DifferenceTable->setRowCount(static_cast<int>(details.Differences.size()));
  for (int i = 0; i < DifferenceTable->rowCount(); ++i) {
    const EntryDifference& d = details.Differences[static_cast<std::size_t>(i)];
    DifferenceTable->setItem(i, 0, new QTableWidgetItem(Q(d.Label)));
    DifferenceTable->setItem(i, 1, new QTableWidgetItem(Q(d.Before)));
    DifferenceTable->setItem(i, 2, new QTableWidgetItem(Q(d.After)));
  }
  DifferenceTable->resizeColumnsToContents();
  NoteLabel->setText(Q(details.Note));
  ButtonSaveBefore->setEnabled(details.CanSaveBefore);
  ButtonSaveAfter->setEnabled(details.CanSaveAfter);
}

void TCommissioningRecordForm::SaveConfigurationClick(EntrySide side)
{
  const CommissioningEntry* entry = model_.SelectedEntry();
  if (!entry)
    return;
  FileDialogRequest request;
  request.Caption = TitleOf(side == EntrySide::Before ? r::rsvorherspeichern : r::rsnachherspeichern);
  request.Folder = StartFolderOf(QString());
  request.FileName = Q(model_.ProposedFileName(side));
  request.Filter = T(r::rsdatfilter);
  request.DefaultSuffix = QStringLiteral("dat");
  const QString path = AskSaveFileName(this, request);
  if (path.isEmpty())
    return;
  // An empty problem string means the file was written.
  if (const std::string problem = SaveEntryConfiguration(*entry, side, PathFromQString(path)); !problem.empty())
    ShowMessage(this, Q(problem));
}

void TCommissioningRecordForm::ButtonCsvClick()
{
  FileDialogRequest request;
  request.Caption = TitleOf(r::rscsvexport);
  request.Folder = StartFolderOf(QString());
  request.FileName = T(r::rstitel) + QStringLiteral(".csv");
  request.Filter = T(r::rscsvfilter);
  request.DefaultSuffix = QStringLiteral("csv");
  const QString path = AskSaveFileName(this, request);
  if (path.isEmpty())
    return;
  // Only the rows that pass the current filters are exported.
  const std::string csv = model_.ShownCsv();
  std::string reason;
  if (!ReplaceFileAtomically(PathFromQString(path), {reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()}, &reason))
    ShowMessage(this, Q(FormatText(Tr(r::rsdateinichtgeschrieben), {path.toStdString(), reason})));
}

void OpenCommissioningRecord(QWidget* parent, int tempUnit, const QString& databaseText)
{
  ProtocolOptions options;
  // The same fallback to "de" as the other windows; the decimal separator follows the user's
  // setting.
  options.Language = AppLocalizer().Language().empty() ? "de" : AppLocalizer().Language();
  options.Unit = tempUnit == 1 ? TempUnit::Fahrenheit : TempUnit::Celsius;
  options.DecimalSeparator = UserDecimalSeparator();
  TCommissioningRecordForm form(parent, options, databaseText);
  form.exec();
}

} // namespace parmix
