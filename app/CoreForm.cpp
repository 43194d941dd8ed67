#include "CoreForm.h"

#include "SimulationExit.h"
#include "WindowPlacement.h"

#include "AboutForm.h"
#include "ComSettings.h"
#include "FilePaths.h"
#include "HelpSystem.h"
#include "ModbusForm.h"
#include "Pictures.h"
#include "DeviceWindows.h"
#include "PopupForm.h"
#include "QtTranslations.h"
#include "SettingsStore.h"
#include "TextFormat.h"
#include "TCommissioningListForm.h"
#include "TCommissioningRecordForm.h"
#include "TrafficLogForm.h"

#include "DeviceKind.h"
#include "dataset/FileDeviceKind.h"
#include "session/DeviceOperations.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"


#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include <limits>
#include <memory>
#include <utility>

namespace parmix {
namespace {

const QString kProgramName = QStringLiteral("Parmix");
const QString kMakerName = QStringLiteral("Korvath Instruments");
const QString kSelectDeviceHelp = QStringLiteral("HTML/common/select-device.html");
constexpr int kListMargin = 12;
constexpr int kButtonGap = 6;

QString T(const ResourceString& rs) { return QTr(rs); }
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The device-table row of a list item (its caption is the model name), -1 for none.
int RowOfCaption(const QString& caption)
{
  for (std::size_t row = 0; row < kDeviceTable.size(); ++row)
    if (Q(kDeviceTable[row].ModelName) == caption)
      return static_cast<int>(row);
  return -1;
}

// The screen nearest to a rectangle: the one containing its centre, else the closest one.
QScreen* NearestScreen(const QRect& rect)
{
  const QPoint centre = rect.center();
  if (QScreen* screen = QGuiApplication::screenAt(centre))
    return screen;
  QScreen* nearest = QGuiApplication::primaryScreen();
  qint64 best = std::numeric_limits<qint64>::max();
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    const qint64 dx = centre.x() < g.left() ? g.left() - centre.x() : centre.x() > g.right() ? centre.x() - g.right() : 0;
    const qint64 dy = centre.y() < g.top() ? g.top() - centre.y() : centre.y() > g.bottom() ? centre.y() - g.bottom() : 0;
    if (dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = screen;
    }
  }
  return nearest;
}

} // namespace

int LanguageTag(const QString& code)
{
  if (code == QLatin1String("fr"))
    return 2;
  return code == QLatin1String("en") ? 1 : 0;
}

TCoreForm::TCoreForm(AppState& state, QWidget* parent)
    : QMainWindow(parent), state_(state), deviceWindows_(CreateDeviceWindow)
{
  setObjectName(QStringLiteral("CoreForm"));
  CreateControls();
  CreateMenu();

  // 1. Window scaling: Qt 6 lays windows out in device-independent pixels of 96 dots per inch and
  //    scales them for the screen itself, so the sizes hold on every screen as given.
  // 2. Language from the user's locale: "de" and "fr" kept, anything else "en".
  const QString localeLanguage = QLocale::system().name().left(2).toLower();
  state_.Language = localeLanguage == QLatin1String("de") || localeLanguage == QLatin1String("fr")
                        ? localeLanguage
                        : QStringLiteral("en");
  // 3. Shared state.
  state_.ResetShared();
  // 4. SelvikMode is set by main from the command line before this window is created.
  // 5. Geometry defaults, then the settings.
  move(10, 10);
  resize(600, 400);
  LoadMainSettings();
  if (!WindowOnScreen())
    setGeometry(QRect(QPoint(10, 10), size()));
  // 6.
  TranslateMain(state_.Language);
  UpdateRecentFiles();
  state_.LoadPending = false;
  // 7.
  setWindowIcon(AppIcon());
  // 8. Help topics, web site and update check are not offered.
  for (QAction* item : {MHilfeThemen, MZurWebsite, MenuItem18, MenuItem19, MenuItem6})
    item->setVisible(false);
  // 9., 10.
  FillDeviceList();
  // 11.
  Timer1.setInterval(kStartupTasksMs);
  Timer1Tag = kTagStartup;
  Timer1.start();
}

TCoreForm::~TCoreForm() = default;

void TCoreForm::CreateControls()
{
  setMinimumSize(520, 300);
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);

  ListView1 = new QListWidget(client);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setViewMode(QListView::IconMode);
  ListView1->setIconSize(QSize(64, 64));
  ListView1->setGridSize(QSize(150, 108));
  ListView1->setMovement(QListView::Static);
  ListView1->setResizeMode(QListView::Adjust);
  ListView1->setFlow(QListView::LeftToRight);
  ListView1->setWrapping(true);
  ListView1->setWordWrap(true);
  ListView1->setSpacing(4);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setSortingEnabled(true);
  ListView1->installEventFilter(this);
  connect(ListView1, &QListWidget::itemSelectionChanged, this, &TCoreForm::ListView1SelectItem);
  connect(ListView1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { ListView1DblClick(); });

  ButtonStart = new QPushButton(client);
  ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
  ButtonStart->setDefault(true);
  ButtonStart->setEnabled(false);
  connect(ButtonStart, &QPushButton::clicked, this, &TCoreForm::ButtonStartClick);

  ButtonAutoStart = new QPushButton(client);
  ButtonAutoStart->setObjectName(QStringLiteral("ButtonAutoStart"));
  ButtonAutoStart->setVisible(false);
  connect(ButtonAutoStart, &QPushButton::clicked, this, &TCoreForm::ButtonAutoStartClick);
  // No second identification while one runs.
  connect(&state_.Link, &ModbusLink::busyChanged, ButtonAutoStart, [this](bool busy) { ButtonAutoStart->setEnabled(!busy); });

  ButtonClose = new QPushButton(client);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  connect(ButtonClose, &QPushButton::clicked, this, &TCoreForm::ButtonCloseClick);

  StatusBar1 = new QStatusBar(this);
  auto* statusBar1 = StatusBar1;
  statusBar1->setObjectName(QStringLiteral("StatusBar1"));
  statusBar1->setSizeGripEnabled(false);
  setStatusBar(statusBar1);
  // FormResize once the client area or the status bar has its new size.
  statusBar1->installEventFilter(this);
  client->installEventFilter(this);
  for (std::size_t i = 0; i < StatusBar1Panels.size(); ++i) {
    StatusBar1Panels[i] = new QLabel(statusBar1);
    StatusBar1Panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    StatusBar1Panels[i]->setContentsMargins(3, 0, 3, 0);
  }
  statusBar1->addWidget(StatusBar1Panels[0]);
  statusBar1->addPermanentWidget(StatusBar1Panels[1]);
  StatusBar1Panels[1]->setMinimumWidth(kStatusPanel1Width);

  Timer1.setSingleShot(false);
  connect(&Timer1, &QTimer::timeout, this, &TCoreForm::Timer1Timer);

  OpenDialog1.DefaultSuffix = QStringLiteral("dat");
  OpenDialog1.ConfirmOverwrite = false;
  SaveDialog1.DefaultSuffix = QStringLiteral("dat");
  SaveDialog1.ConfirmOverwrite = true;
  SavePDFDialog.DefaultSuffix = QStringLiteral("pdf");
  SavePDFDialog.ConfirmOverwrite = true;

  SetHelpKeyword(this, kSelectDeviceHelp);
  SetHelpKeyword(ListView1, kSelectDeviceHelp);

  // The list, then the buttons from left to right.
  setTabOrder(ListView1, ButtonStart);
  setTabOrder(ButtonStart, ButtonAutoStart);
  setTabOrder(ButtonAutoStart, ButtonClose);
}

void TCoreForm::CreateMenu()
{
  QMenuBar* coreMenu = menuBar();
  coreMenu->setObjectName(QStringLiteral("CoreMenu"));

  MenuItem1 = coreMenu->addMenu(QString());
  MenuItem9 = MenuItem1->addAction(QString(), this, &TCoreForm::MDateiOpenClick);
  MenuItem9->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  MenuItem8 = MenuItem1->addSeparator();
  // The recent files sit above "Beenden", as desktop programs keep them.
  for (int i = 0; i < kRecentFiles; ++i) {
    NDateiAlt[static_cast<std::size_t>(i)] = MenuItem1->addAction(QString(), this, [this, i] { N1DateiAltClick(i); });
    NDateiAlt[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("N%1DateiAlt").arg(i + 1));
    NDateiAlt[static_cast<std::size_t>(i)]->setVisible(false);
  }
  Ntrenn = MenuItem1->addSeparator();
  Ntrenn->setVisible(false);
  MenuItem3 = MenuItem1->addAction(QString(), this, &TCoreForm::MBeendenClick);
  // Ctrl+Q as on every desktop; Ctrl+F4 as the program has always had it.
  MenuItem3->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::CTRL | Qt::Key_F4)});

  MenuItem2 = coreMenu->addMenu(QString());
  auto* languages = new QActionGroup(this);
  MenuItem21 = MenuItem2->addAction(QString(), this, [this] { MSpracheClick(0); });
  MenuItem22 = MenuItem2->addAction(QString(), this, [this] { MSpracheClick(1); });
  MenuItem5 = MenuItem2->addAction(QStringLiteral("&Français"), this, [this] { MSpracheClick(2); });
  for (QAction* item : {MenuItem21, MenuItem22, MenuItem5}) {
    item->setCheckable(true);
    languages->addAction(item);
  }
  // A stored code without catalog leaves every item unchecked.
  languages->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  MenuItem20 = MenuItem2->addSeparator();
  MenuItem12 = MenuItem2->addAction(QString(), this, &TCoreForm::MEinstellungenKommunikationClick);
  MDatenverkehr = MenuItem2->addAction(QString(), this, &TCoreForm::MEinstellungenDatenverkehrClick);
  // The commissioning record: what was written to which device, verified and compared.
  MenuItem2->addAction(QString(), this, [this] { OpenCommissioningRecord(this, state_.TempUnit); })
      ->setObjectName(QStringLiteral("MInbetriebnahme"));
  // The commissioning list: a plant's sheet of measuring points written device after device.
  MenuItem2->addAction(QString(), this, [this] { OpenCommissioningList(this, state_); })
      ->setObjectName(QStringLiteral("MInbetriebnahmeListe"));

  MenuItem4 = coreMenu->addMenu(QString());
  MHilfeThemen = MenuItem4->addAction(QString(), this, &TCoreForm::MHilfeThemenClick);
  MZurWebsite = MenuItem4->addAction(QString(), this, &TCoreForm::MZurWebsiteClick);
  MenuItem18 = MenuItem4->addSeparator();
  MenuItem19 = MenuItem4->addAction(QString(), this, &TCoreForm::MUpdatesSuchenClick);
  MenuItem6 = MenuItem4->addSeparator();
  // F1 itself belongs to the help system's key of this window (the page of the focused control);
  // the entry names the key and shows the same page.
  MHilfe = MenuItem4->addAction(QString(), this, &TCoreForm::MHilfeClick);
  MHilfe->setObjectName(QStringLiteral("MHilfe"));
  MenuItem7 = MenuItem4->addAction(QString(), this, &TCoreForm::MHilfeAboutClick);
}

void TCoreForm::CheckCurrentLanguage()
{
  MenuItem21->setChecked(state_.Language == QLatin1String("de"));
  MenuItem22->setChecked(state_.Language == QLatin1String("en"));
  MenuItem5->setChecked(state_.Language == QLatin1String("fr"));
}

void TCoreForm::FillDeviceList()
{
  ListView1->clear();
  for (std::size_t row = 0; row < kDeviceTable.size(); ++row) {
    const TDeviceNames& names = kDeviceTable[row];
    if (names.ModelName == "-")
      continue;
    QPixmap picture = Picture(Q(names.ImageName));
    if (!picture.isNull() && !picture.hasAlphaChannel())
      picture.setMask(picture.createMaskFromColor(QColor(255, 0, 255))); // fuchsia is transparent
    auto* item = new QListWidgetItem(QIcon(picture), Q(names.ModelName));
    item->setData(Qt::UserRole, static_cast<int>(row));
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ListView1->addItem(item);
  }
  ListView1->sortItems(Qt::AscendingOrder);
}

// ---- Settings ----

void TCoreForm::LoadMainSettings()
{
  MainSettings settings;
  settings.PosX = ClientTopLeft(*this).x();
  settings.PosY = ClientTopLeft(*this).y();
  settings.DimX = width();
  settings.DimY = height();
  settings.Language = state_.Language;
  settings.TempUnit = state_.TempUnit;
  settingsOutdated_ = ReadMainSettings(settings);
  // The stored place is that of the window's inside, so it comes back exactly where it was.
  setGeometry(QRect(settings.PosX, settings.PosY, settings.DimX, settings.DimY));
  for (int i = 0; i < kRecentFiles; ++i)
    RecentFiles[static_cast<std::size_t>(i)] = settings.Files[static_cast<std::size_t>(i)];
  OpenDialog1.Folder = settings.LoadPath;
  SaveDialog1.Folder = settings.LoadPath;
  SavePDFDialog.Folder = settings.PDFPath;
  state_.Language = settings.Language;
  state_.TempUnit = settings.TempUnit;
  state_.StartInfo = settings.StartInfo;
  state_.ComAutoStart = settings.ComAutoStart;
  if (settingsOutdated_)
    SaveMainSettings();
}

void TCoreForm::SaveMainSettings()
{
  MainSettings settings;
  settings.PosX = ClientTopLeft(*this).x();
  settings.PosY = ClientTopLeft(*this).y();
  settings.DimX = width();
  settings.DimY = height();
  for (int i = 0; i < kRecentFiles; ++i)
    settings.Files[static_cast<std::size_t>(i)] = RecentFiles[static_cast<std::size_t>(i)];
  settings.LoadPath = SaveDialog1.Folder;
  settings.PDFPath = SavePDFDialog.Folder;
  settings.Language = state_.Language;
  settings.TempUnit = state_.TempUnit;
  settings.StartInfo = state_.StartInfo;
  WriteMainSettings(settings);
}

// ---- Texts ----

void TCoreForm::TranslateMain(const QString& language)
{
  SetHelpLanguage(language); // the help base address is the code + "/"
  // Without a catalog for the code every text keeps its current value.
  AppLocalizer().SetLanguage(language.toStdString());
  // Qt's own texts (standard buttons, file dialog, shortcut names) follow.
  InstallQtTranslations(language);
}

void TCoreForm::ApplyMainCaptions()
{
  namespace m = rs::main;
  MenuItem1->setTitle(T(m::rsdatei));
  MenuItem9->setText(T(m::rsoeffnen));
  MenuItem3->setText(T(m::rsbeenden));
  MenuItem2->setTitle(T(m::rseinstellungen));
  MenuItem21->setText(T(m::rsdeutsch));
  MenuItem22->setText(T(m::rsenglish));
  MenuItem12->setText(T(m::rskommunikation));
  MDatenverkehr->setText(T(rs::traffic::rsmenueintrag));
  findChild<QAction*>(QStringLiteral("MInbetriebnahme"))->setText(T(rs::record::rsmenue));
  findChild<QAction*>(QStringLiteral("MInbetriebnahmeListe"))->setText(T(rs::batchlist::rsmenue));
  MenuItem4->setTitle(T(m::rshilfe));
  MHilfeThemen->setText(T(m::rshilfethemen));
  MZurWebsite->setText(T(m::rszurwebsite));
  MenuItem19->setText(T(m::rsnachupdatessuchen));
  MHilfe->setText(T(m::rshilfeanzeigen) + QLatin1Char('\t') +
                  QKeySequence(QKeySequence::HelpContents).toString(QKeySequence::NativeText));
  MenuItem7->setText(T(m::rsueberparmix) + QLatin1Char(' ') + kProgramName + QStringLiteral(" ..."));
  ButtonStart->setText(T(m::rsgeraetauswaehlen));
  ButtonAutoStart->setText(T(m::rsautomatischauswaehle));
  ButtonClose->setText(T(m::rsprogrammbeenden));
  OpenDialog1.Filter = T(m::rsopendialogfilter);
  SaveDialog1.Filter = T(m::rsopendialogfilter);
  SavePDFDialog.Filter = T(m::rssavepdfdialogfilter);
  CheckCurrentLanguage();
  for (std::size_t i = 0; i < RecentFiles.size(); ++i)
    NDateiAlt[i]->setText(RecentFileMenuText(static_cast<int>(i) + 1, RecentFiles[i]));
  if (state_.Windows.ModbusForm)
    state_.Windows.ModbusForm->ApplyCaptions();
  FormResize(); // the button widths follow their captions
  UpdatePortStatus();
}

void TCoreForm::SetMainTitle()
{
  QString title = kProgramName;
  title += QStringLiteral(" :: ");
  title += kMakerName;
  setWindowTitle(title);
}

void TCoreForm::UpdatePortStatus()
{
  const QString port = state_.PortName();
  StatusBar1Panels[1]->setText(QLatin1Char(' ') + (port != QLatin1String("-") ? port : T(rs::main::rskeincom)));
}

// ---- Layout ----

void TCoreForm::FormResize()
{
  QWidget* client = centralWidget();
  // The client area includes the status bar, which Qt keeps outside the central widget.
  const int clientWidth = client->width();
  const int clientHeight = client->height() + (StatusBar1->isVisible() ? StatusBar1->height() : 0);
  ListView1->setGeometry(kListMargin, kListMargin, clientWidth - 2 * kListMargin, clientHeight - 100);
  const int top = ListView1->y() + ListView1->height() + kListMargin;
  for (QPushButton* button : {ButtonStart, ButtonAutoStart, ButtonClose})
    button->resize(std::max(button->sizeHint().width() + 16, 120), std::max(button->sizeHint().height(), 27));
  ButtonStart->move(ListView1->x(), top);
  ButtonAutoStart->move(ButtonStart->x() + ButtonStart->width() + kButtonGap, top);
  ButtonClose->move(ListView1->x() + ListView1->width() - ButtonClose->width(), top);
  const int panel1Width =
      std::max(kStatusPanel1Width, StatusBar1Panels[1]->fontMetrics().horizontalAdvance(StatusBar1Panels[1]->text()) + 12);
  StatusBar1Panels[1]->setFixedWidth(panel1Width);
  StatusBar1Panels[0]->setFixedWidth(std::max(0, width() - panel1Width - 30));
}

bool TCoreForm::WindowOnScreen() const
{
  const QScreen* screen = NearestScreen(frameGeometry());
  if (!screen)
    return true;
  const QRect monitor = screen->geometry();
  const int left = ClientTopLeft(*this).x();
  const int top = ClientTopLeft(*this).y();
  if (left + width() < monitor.left())
    return false;
  if (monitor.left() + monitor.width() - 40 < left)
    return false;
  if (top < monitor.top())
    return false;
  return monitor.top() + monitor.height() - 60 >= top;
}

void TCoreForm::showEvent(QShowEvent* event)
{
  QMainWindow::showEvent(event);
  // FormShow
  ApplyMainCaptions();
  UpdatePortStatus();
}

void TCoreForm::resizeEvent(QResizeEvent* event)
{
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TCoreForm::closeEvent(QCloseEvent* event)
{
  // A device left simulating is offered its switch-off first; the program ends once it is done.
  QPointer<TCoreForm> self(this);
  switch (OfferToEndSimulation(state_, this, [self] {
    if (self)
      self->close();
  })) {
  case SimulationExit::Leave:
    break;
  case SimulationExit::Ending:
  case SimulationExit::Stay:
    event->ignore();
    return;
  }
  // FormCloseQuery: save, close the port, always allow closing.
  SaveMainSettings();
  state_.Link.master().ClosePort();
  event->accept();
  emit closed();
}

bool TCoreForm::eventFilter(QObject* watched, QEvent* event)
{
  if ((watched == centralWidget() || watched == StatusBar1) && event->type() == QEvent::Resize)
    FormResize();
  if (watched == ListView1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      ListView1DblClick();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- Handlers ----

void TCoreForm::ButtonCloseClick() { close(); }

void TCoreForm::MBeendenClick() { close(); }

void TCoreForm::ListView1SelectItem()
{
  const QList<QListWidgetItem*> selected = ListView1->selectedItems();
  const int row = selected.isEmpty() ? -1 : RowOfCaption(selected.constFirst()->text());
  if (row < 0) {
    StatusBar1Panels[0]->setText(QString());
    ButtonStart->setEnabled(false);
    return;
  }
  ButtonStart->setEnabled(true);
  const auto kind = static_cast<DeviceKind>(row);
  StatusBar1Panels[0]->setText(Q(DeviceDescription(kind, state_.Language.toStdString())) +
                               QLatin1Char(' ') + selected.constFirst()->text());
}

void TCoreForm::ListView1DblClick()
{
  const QList<QListWidgetItem*> selected = ListView1->selectedItems();
  if (!selected.isEmpty()) {
    const QString caption = selected.constFirst()->text();
    if (caption == Q(kDeviceTable[0].ModelName))
      Device1Click();
    if (caption == Q(kDeviceTable[1].ModelName))
      Device2Click();
    if (caption == Q(kDeviceTable[2].ModelName))
      Device3Click();
  }
  ButtonAutoStart->setVisible(state_.ComConfirmed);
}

void TCoreForm::ButtonStartClick() { ListView1DblClick(); }

void TCoreForm::ButtonAutoStartClick()
{
  // A second click while the identification runs is refused by the link (the button is disabled
  // then as well).
  AutoSelectDevice([this](bool matched) {
    if (matched)
      ButtonStartClick();
  });
}

void TCoreForm::Device1Click() { OpenDeviceWindow(DeviceKind::Universal); }
void TCoreForm::Device2Click() { OpenDeviceWindow(DeviceKind::Pt); }
void TCoreForm::Device3Click() { OpenDeviceWindow(DeviceKind::Thermocouple); }

void TCoreForm::SetDeviceWindowFactory(DeviceWindowFactory factory)
{
  deviceWindows_ = factory ? std::move(factory) : DeviceWindowFactory(CreateDeviceWindow);
}

void TCoreForm::OpenDeviceWindow(DeviceKind kind)
{
  const int row = static_cast<int>(kind);
  // 1. No port chosen: the communication settings first, if the user wants them offered.
  if (state_.PortName() == QLatin1String("-") && ComDialogChecked())
    MEinstellungenKommunikationClick();
  // 2. The device window at the selection window's place.
  std::unique_ptr<QDialog> form = deviceWindows_(kind, *this);
  PlaceWindow(*form, ClientTopLeft(*this));
  // 3.
  hide();
  state_.DeviceKind = row;
  state_.FileName.clear();
  // 4. Modal; then the selection window takes the device window's place again.
  form->exec();
  PlaceWindow(*this, ClientTopLeft(*form));
  show();
  if (std::exchange(quitAfterDeviceWindow_, false))
    close();
}

void TCoreForm::MDateiOpenClick()
{
  OpenDialog1.FileName.clear();
  const QString chosen = AskOpenFileName(this, OpenDialog1);
  if (chosen.isEmpty())
    return;
  state_.FileName = chosen;
  OpenDataFile();
}

void TCoreForm::N1DateiAltClick(int entry)
{
  if (entry < 0 || entry >= kRecentFiles)
    return;
  state_.FileName = RecentFiles[static_cast<std::size_t>(entry)];
  OpenDataFile();
}

void TCoreForm::OpenDataFile()
{
  // 1. The save dialog carries the file and its folder to the device window.
  const QFileInfo file(state_.FileName);
  SaveDialog1.FileName = state_.FileName;
  SaveDialog1.Folder = QDir::toNativeSeparators(file.absolutePath() + QLatin1Char('/'));
  OpenDialog1.Folder = SaveDialog1.Folder;
  // 2.
  UpdateRecentFiles();
  // 3.
  const FileKindResult kind = FileDeviceKind(PathFromQString(state_.FileName));
  if (kind.Status == FileKindStatus::ReadError) {
    // The window's message, then which file and why (missing, no permission, not a regular file).
    ShowMessage(this, T(FileKindMessage(kind.Status)) + QLatin1Char('\n') + QDir::toNativeSeparators(state_.FileName) +
                          QStringLiteral(": ") + Q(kind.Reason));
    return;
  }
  // 4. Select the item of that kind and open it.
  bool selected = false;
  if (kind.row() >= 0) {
    const QString model = Q(kDeviceTable[static_cast<std::size_t>(kind.row())].ModelName);
    for (int i = 0; i < ListView1->count(); ++i) {
      QListWidgetItem* item = ListView1->item(i);
      if (item->text() == model) {
        ListView1->setCurrentItem(item);
        item->setSelected(true);
        selected = true;
      }
    }
  }
  if (!selected) {
    ShowMessage(this, T(rs::main::rsdateifehlerhaft));
    return;
  }
  state_.LoadPending = true;
  ListView1DblClick();
}

void TCoreForm::UpdateRecentFiles()
{
  auto& f = RecentFiles;
  // 1.
  Ntrenn->setVisible(false);
  // 2. A file already in the list moves to the top; it is never listed twice.
  const QString& name = state_.FileName;
  if (!name.isEmpty() && name != f[0]) {
    if (name == f[1]) {
      f[1] = f[0];
    } else if (name == f[2]) {
      f[2] = f[1];
      f[1] = f[0];
    } else {
      f[3] = f[2];
      f[2] = f[1];
      f[1] = f[0];
    }
    f[0] = name;
  }
  // 3., 4.
  for (std::size_t i = 0; i < f.size(); ++i) {
    NDateiAlt[i]->setText(RecentFileMenuText(static_cast<int>(i) + 1, f[i]));
    NDateiAlt[i]->setData(f[i]);
    NDateiAlt[i]->setStatusTip(QDir::toNativeSeparators(f[i]));
    NDateiAlt[i]->setVisible(!f[0].isEmpty() && !f[i].isEmpty());
  }
  Ntrenn->setVisible(!f[0].isEmpty());
  // 5.
  SetMainTitle();
}

QString TCoreForm::RecentFileCaption(const QString& path)
{
  if (path.isEmpty())
    return {};
  // Both separators are taken when reading the path, so a Windows path reads alike everywhere.
  QString normal = QDir::fromNativeSeparators(path);
  normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QString drive;
  if (normal.size() >= 2 && normal[1] == QLatin1Char(':') && normal[0].isLetter()) {
    drive = normal.left(2); // C:
  } else if (normal.startsWith(QLatin1String("//"))) {
    const int shareEnd = normal.indexOf(QLatin1Char('/'), normal.indexOf(QLatin1Char('/'), 2) + 1);
    drive = shareEnd > 0 ? normal.left(shareEnd) : normal; // //server/share
  } else if (normal.startsWith(QLatin1Char('/'))) {
    const int end = normal.indexOf(QLatin1Char('/'), 1);
    drive = end > 0 ? normal.left(end) : QString(); // /home
  }
  const QString fileName = normal.mid(normal.lastIndexOf(QLatin1Char('/')) + 1);
  const QString separator = QDir::separator();
  return QDir::toNativeSeparators(drive) + separator + QStringLiteral(" ... ") + separator + fileName;
}

QString TCoreForm::RecentFileMenuText(int number, const QString& path)
{
  if (path.isEmpty())
    return {};
  constexpr qsizetype kFolderLength = 60; // longer folders keep their start and end
  const QFileInfo file(QDir::fromNativeSeparators(path));
  QString folder = QDir::toNativeSeparators(file.path());
  if (folder.size() > kFolderLength)
    folder = folder.left(20) + QStringLiteral(" … ") + folder.right(kFolderLength - 23);
  QString name = file.fileName();
  name.replace(QLatin1Char('&'), QStringLiteral("&&")); // an ampersand in a name is no mnemonic
  folder.replace(QLatin1Char('&'), QStringLiteral("&&"));
  const QString mark = number >= 1 && number <= 9 ? QStringLiteral("&%1").arg(number) : QString::number(number);
  return mark + QLatin1Char(' ') + name + QStringLiteral("  (") + folder + QLatin1Char(')');
}

void TCoreForm::MSpracheClick(int tag)
{
  state_.Language = tag == 2 ? QStringLiteral("fr") : tag > 0 ? QStringLiteral("en") : QStringLiteral("de");
  TranslateMain(state_.Language);
  ApplyMainCaptions();
  if (state_.Windows.PopupForm)
    state_.Windows.PopupForm->Retranslate();
  if (TrafficLogForm)
    TrafficLogForm->Retranslate();
  ListView1SelectItem(); // the kind's description in the new language
}

bool TCoreForm::ComDialogChecked() const
{
  // the window's check box once it exists (a changed, cancelled box counts until the program ends)
  return state_.Windows.ModbusForm ? state_.Windows.ModbusForm->ComDialogChecked() : state_.ComDialog;
}

void TCoreForm::MEinstellungenKommunikationClick()
{
  if (!state_.Windows.ModbusForm)
    state_.Windows.ModbusForm = new TModbusForm(state_.Link, this);
  state_.Windows.ModbusForm->exec();
  // A device that answered the window's test on the port now in use can be selected automatically.
  if (const std::optional<bool> confirmed = state_.Windows.ModbusForm->TestedConfirmation())
    SetComConfirmed(*confirmed);
  ButtonAutoStart->setVisible(state_.ComConfirmed);
  UpdatePortStatus();
  FormResize();
}

void TCoreForm::MEinstellungenDatenverkehrClick()
{
  if (!TrafficLogForm)
    TrafficLogForm = new TTrafficLogForm(state_.Link, this);
  TrafficLogForm->show();
  TrafficLogForm->raise();
  TrafficLogForm->activateWindow();
}

void TCoreForm::MHilfeAboutClick()
{
  if (!state_.Windows.AboutForm)
    state_.Windows.AboutForm = new TAboutForm(this);
  TAboutForm* about = state_.Windows.AboutForm;
  about->setCompanyTexts(state_.CompanyText, state_.CompanyContacts);
  about->setStartInfo(state_.StartInfo);
  about->exec();
  state_.StartInfo = about->startInfo(); // stored when the program ends
}

void TCoreForm::MHilfeThemenClick() { ShowHelp(this, QLatin1String(kHelpKeywordPrefix)); }

void TCoreForm::MHilfeClick() { ShowHelp(this, kSelectDeviceHelp); }

void TCoreForm::MZurWebsiteClick() {}

void TCoreForm::MUpdatesSuchenClick() {}

void TCoreForm::OpenFileAtStart(const QString& path) { fileAtStart_ = path; }

void TCoreForm::Timer1Timer()
{
  const int tag = Timer1Tag;
  Timer1Tag = 0;
  switch (tag) {
  case kTagStartup:
    Timer1.stop();
    if (state_.StartInfo)
      MHilfeAboutClick();
    ButtonAutoStart->setVisible(state_.ComConfirmed);
    // The user named a file: its kind is opened, and the attached device is not looked for.
    if (!fileAtStart_.isEmpty()) {
      state_.FileName = std::exchange(fileAtStart_, QString());
      OpenDataFile();
      break;
    }
    // The demo device is known to be there: it is identified at start like a confirmed port.
    if (state_.ComAutoStart && (state_.ComConfirmed || state_.DemoMode)) {
      AutoSelectDevice([this](bool) {
        ButtonAutoStart->setVisible(state_.ComConfirmed);
        FormResize();
      });
    }
    break;
  default:
    Timer1.stop();
    break;
  }
}

// ---- Detection ----

void TCoreForm::SetComConfirmed(bool confirmed)
{
  if (state_.ComConfirmed == confirmed)
    return;
  state_.ComConfirmed = confirmed;
  // The demo's port is chosen for this run only; what the user's port has shown stays stored.
  if (state_.DemoMode)
    return;
  SaveComConfirmed(confirmed);
}

bool TCoreForm::DetectDevice(std::function<void(bool)> done)
{
  if (state_.Session.Busy())
    return false;
  // Without a port nothing is sent, and the detection fails at once.
  if (state_.PortName() == QLatin1String("-")) {
    SetComConfirmed(false);
    if (done)
      done(false);
    return true;
  }
  // The identity read (steps 1-4) runs as an operation of the link's session, bounded by 3000 ms;
  // the session owns the response handler, so the caller's stays untouched.
  QPointer<TCoreForm> self(this);
  return state_.Session.Start(MakeDetectOperation(state_.Session.Identity(), [self, done](bool answered, OperationEnd) {
    if (!self)
      return;
    self->SetComConfirmed(answered);
    if (done)
      done(answered);
  }));
}

bool TCoreForm::AutoSelectDevice(std::function<void(bool)> done)
{
  if (state_.Session.Busy())
    return false;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QPointer<TCoreForm> self(this);
  const bool started = DetectDevice([self, done](bool answered) {
    QGuiApplication::restoreOverrideCursor();
    if (!self)
      return;
    const bool matched = answered && self->SelectDetectedKind();
    self->state_.Link.master().ClosePort();
    if (done)
      done(matched);
  });
  if (!started)
    QGuiApplication::restoreOverrideCursor();
  return started;
}

bool TCoreForm::SelectDetectedKind()
{
  const DeviceIdentity& identity = state_.Session.Identity();
  bool matched = false;
  int position = 0; // rows whose model name is "-" are not listed and take no position
  for (const TDeviceNames& names : kDeviceTable) {
    if (names.ModelName == "-")
      continue;
    if (names.TypeCode == identity.DeviceType && names.VariantCode == identity.DeviceVariant &&
        position < ListView1->count()) {
      ListView1->setCurrentRow(position);
      ListView1->item(position)->setSelected(true);
      matched = true;
    }
    ++position;
  }
  return matched;
}

} // namespace parmix
