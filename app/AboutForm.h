#pragma once
// The About window TAboutForm (instance AboutForm): the program's name, version and purpose, the
// maker, and the option to show this window at every start. The option itself ("StartInfo") is the
// selection window's: it sets the check box before showing the window and follows its changes.
//
//   AboutForm->setStartInfo(state.StartInfo);
//   connect(AboutForm, &TAboutForm::startInfoChanged, [&](bool on) { state.StartInfo = on; });
//   AboutForm->exec();
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace parmix {

class TAboutForm : public QDialog {
  Q_OBJECT

public:
  static constexpr int kDesignWidth = 417;
  static constexpr int kDesignHeight = 378;

  explicit TAboutForm(QWidget* parent = nullptr);

  // The state of "Diese Info beim Start zeigen".
  void setStartInfo(bool on);
  bool startInfo() const;

  // CompanyText and CompanyContacts (empty in this program): lines below the maker's notice.
  void setCompanyTexts(const QString& companyText, const QString& companyContacts);

  // Picture and texts in the current language; the window does it each time it is shown.
  void FormActivate();

  QLabel* Image1 = nullptr;
  QLabel* ImageLogo = nullptr; // the maker's logo
  QLabel* LabelTitle = nullptr;
  QLabel* LabelDescription = nullptr;
  QLabel* LabelVersion = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Memo2 = nullptr; // the four uses, one a line
  QLabel* Memo1 = nullptr; // the maker's notice, an empty line, the company texts
  QLabel* Label2 = nullptr;
  QCheckBox* CheckBoxStartinfo = nullptr;
  QPushButton* Button1 = nullptr;

signals:
  // The user changed "Diese Info beim Start zeigen" (not emitted by setStartInfo).
  void startInfoChanged(bool on);

protected:
  void showEvent(QShowEvent* event) override;

private:
  QString companyText_;
  QString companyContacts_;
};

} // namespace parmix
