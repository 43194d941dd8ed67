/*
 * Implements a non-modal dialog showing a TrafficLog that is attached to the link's master as its
 * traffic observer from construction until destruction. The log's changed handler drives
 * LogChanged, which uses the log's Added() counter against shownAdded_ to append rows for new
 * entries and drop rows of evicted ones from the top. A clear or a language change rebuilds
 * everything through FillRows. Copy, save and clear work on the log itself, using the tree's row
 * numbers as log indices.
 */
#include "TrafficLogForm.h"

#include "HelpSystem.h"
#include "ModbusLink.h"
#include "TextFormat.h"
#include "UserPrompts.h"
#include "i18n/Strings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace parmix {

TTrafficLogForm::TTrafficLogForm(ModbusLink& link, QWidget* parent, std::size_t capacity)
    : QDialog(parent), link_(link), log_(capacity)
{
  setObjectName(QStringLiteral("TrafficLogForm"));
  SetHelpKeyword(this, QStringLiteral("HTML/common/communication.html")); // the traffic log has its section there
  setModal(false);
  resize(760, 420);

  ListTraffic = new QTreeWidget(this);
  ListTraffic->setObjectName(QStringLiteral("ListTraffic"));
  ListTraffic->setColumnCount(ColumnCount);
  ListTraffic->setRootIsDecorated(false);
  ListTraffic->setUniformRowHeights(true); // thousands of rows scroll without measuring each
  ListTraffic->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListTraffic->setAllColumnsShowFocus(true);
  // A fixed-width font keeps the hex bytes of successive rows aligned.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  ListTraffic->setFont(fixed);
  // Ctrl+C (the desktop's copy key) copies the selected rows.
  auto* copy = new QAction(ListTraffic);
  copy->setShortcut(QKeySequence::Copy);
  // WidgetShortcut fires the action only while the tree has focus.
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, &TTrafficLogForm::ButtonCopyClick);
  ListTraffic->addAction(copy);

  LabelCount = new QLabel(this);
  ButtonCopy = new QPushButton(this);
  ButtonSave = new QPushButton(this);
  ButtonClear = new QPushButton(this);
  ButtonClose = new QPushButton(this);
  // With autoDefault off, Enter does not press whichever button last had focus.
  for (QPushButton* button : {ButtonCopy, ButtonSave, ButtonClear, ButtonClose})
    button->setAutoDefault(false);
  connect(ButtonCopy, &QPushButton::clicked, this, &TTrafficLogForm::ButtonCopyClick);
  connect(ButtonSave, &QPushButton::clicked, this, &TTrafficLogForm::ButtonSaveClick);
  connect(ButtonClear, &QPushButton::clicked, this, &TTrafficLogForm::ButtonClearClick);
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LabelCount, 1);
  for (QPushButton* button : {ButtonCopy, ButtonSave, ButtonClear, ButtonClose})
    buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListTraffic, 1);
  layout->addLayout(buttons);

  // The handler is set before the log is attached, so the very first entry already reaches the
  // tree.
  log_.SetChangedHandler([this] { LogChanged(); });
  // The master gets the log and the link's clock; the destructor removes both again.
  link_.master().SetTrafficObserver(&log_, &link_.clock());
  Retranslate();
}

TTrafficLogForm::~TTrafficLogForm()
{
  // Detaching here, before the log_ member is destroyed, keeps the master from writing into a
  // destroyed log.
  link_.master().SetTrafficObserver(nullptr, nullptr);
}

void TTrafficLogForm::Retranslate()
{
  namespace t = rs::traffic;
  setWindowTitle(QTr(t::rstitel));
  ListTraffic->setHeaderLabels({QTr(t::rszeit), QTr(t::rsrichtung), QTr(t::rsschritt), QTr(t::rsdaten), QTr(t::rshinweise)});
  ButtonCopy->setText(QTr(t::rskopieren));
  ButtonSave->setText(QTr(t::rsspeichern));
  ButtonClear->setText(QTr(t::rsleeren));
  ButtonClose->setText(QTr(t::rsschliessen));
  FillRows(); // directions and marks are words of the language
}

void TTrafficLogForm::AddRow(std::size_t index)
{
  // The log supplies the row already formatted as texts, plus the fault flag.
  const TrafficRow row = log_.Row(index);
  auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(row.Time), QString::fromStdString(row.Direction),
                                               QString::fromStdString(row.Step), QString::fromStdString(row.Hex),
                                               QString::fromStdString(row.Marks)});
  item->setTextAlignment(ColTime, Qt::AlignRight | Qt::AlignVCenter);
  item->setTextAlignment(ColStep, Qt::AlignRight | Qt::AlignVCenter);
  if (row.Fault) { // bold with the warning sign: readable in any colour scheme
    QFont bold = ListTraffic->font();
    bold.setBold(true);
    for (int column = 0; column < ColumnCount; ++column)
      item->setFont(column, bold);
    item->setIcon(ColMarks, style()->standardIcon(QStyle::SP_MessageBoxWarning));
  }
  ListTraffic->addTopLevelItem(item);
  // Widening per row only ever grows the columns; they never shrink while entries arrive.
  WidenColumnsFor(*item);
}

void TTrafficLogForm::WidenColumnsFor(const QTreeWidgetItem& item)
{
  constexpr int kCellPadding = 12;
  // Covers ColTime through ColData; ColMarks is left out and takes the remaining width.
  for (int column = 0; column < ColMarks; ++column) {
    // Each cell is measured in its own font, so a bold fault row gets its wider width, plus 12
    // pixels of padding.
    const int needed = QFontMetrics(item.font(column)).horizontalAdvance(item.text(column)) + kCellPadding;
    if (ListTraffic->columnWidth(column) < needed)
      ListTraffic->setColumnWidth(column, needed);
  }
}

void TTrafficLogForm::FillRows()
{
  ListTraffic->clear();
  for (std::size_t i = 0; i < log_.Size(); ++i)
    AddRow(i);
  // Records the counter so that LogChanged counts only entries added after this fill.
  shownAdded_ = log_.Added();
  LabelCount->setText(QString::fromStdString(log_.CountText()));
  // After a full fill the columns fit the contents exactly, which can also narrow them, unlike
  // WidenColumnsFor.
  for (int column = 0; column < ColMarks; ++column)
    ListTraffic->resizeColumnToContents(column);
}

// The rows follow the log: new entries at the end, the ones that fell off removed at the top.
void TTrafficLogForm::LogChanged()
{
  // A smaller Added() than last shown, or an empty log, is taken as a clear and rebuilds all rows.
  if (log_.Added() < shownAdded_ || log_.Size() == 0) { // cleared
    FillRows();
    return;
  }
  const std::uint64_t added = log_.Added() - shownAdded_;
  // Measured before rows are added, because adding rows raises the scroll bar's maximum.
  const bool atEnd = ListTraffic->verticalScrollBar() == nullptr ||
                     ListTraffic->verticalScrollBar()->value() == ListTraffic->verticalScrollBar()->maximum();
  // The new entries are the last `added` of the log. If more arrived than the log holds, every
  // entry is new. For example, with 1000 rows shown, 1000 kept and 1500 added, all 1000 entries
  // are appended, and the loop below drops the 1000 old rows.
  for (std::uint64_t i = log_.Size() > added ? log_.Size() - added : 0; i < log_.Size(); ++i)
    AddRow(static_cast<std::size_t>(i));
  // Drops the oldest rows until the tree matches the log, which keeps tree row i equal to log
  // index i, the alignment ButtonCopyClick relies on.
  while (static_cast<std::size_t>(ListTraffic->topLevelItemCount()) > log_.Size())
    delete ListTraffic->takeTopLevelItem(0);
  shownAdded_ = log_.Added();
  LabelCount->setText(QString::fromStdString(log_.CountText()));
  if (atEnd) // a user who scrolled back to read keeps his place
    ListTraffic->scrollToBottom();
}

void TTrafficLogForm::ButtonCopyClick()
{
  std::vector<std::size_t> rows;
  // Tree row numbers are passed as log indices; this holds because the tree mirrors the log row
  // for row.
  for (const QModelIndex& index : ListTraffic->selectionModel()->selectedRows())
    rows.push_back(static_cast<std::size_t>(index.row()));
  // With nothing selected, the whole log is copied.
  const std::string text = rows.empty() ? log_.Text() : log_.Text(rows);
  QApplication::clipboard()->setText(QString::fromStdString(text));
}

void TTrafficLogForm::ButtonSaveClick()
{
  FileDialogRequest request;
  request.Caption = QTr(rs::traffic::rstitel);
  // An empty folder is never a directory, so the dialog starts in the default documents folder.
  request.Folder = StartFolderOf(QString());
  request.FileName = QStringLiteral("parmix-traffic.txt");
  request.Filter = QTr(rs::traffic::rsdateifilter);
  request.DefaultSuffix = QStringLiteral("txt");
  const QString fileName = AskSaveFileName(this, request);
  if (fileName.isEmpty())
    return;
  const std::string text = log_.Text();
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves an existing file unchanged.
  QSaveFile file(fileName);
  // A failed open, a short write or a failed commit each give the same message, with the file name
  // and Qt's error text.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !file.commit())
    ShowMessage(this, FormatText(QTr(rs::traffic::rsschreibfehler), {fileName}) + QLatin1Char('\n') + file.errorString());
}

void TTrafficLogForm::ButtonClearClick()
{
  // Only the log is cleared here; LogChanged treats an empty log as a clear and rebuilds the rows.
  log_.Clear();
}

} // namespace parmix
