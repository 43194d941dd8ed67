#include "TestWindowHost.h"

#include "HelpSystem.h"
#include "PopupForm.h"
#include "QtTranslations.h"
#include "i18n/Localizer.h"

namespace parmix::test {

void TestWindowHost::RememberRecentFile()
{
  RecentFiles.removeAll(state_.FileName);
  RecentFiles.prepend(state_.FileName);
}

void TestWindowHost::SwitchLanguage(int tag)
{
  // Tag 2 picks French, any other positive tag English, zero or below German.
  state_.Language = tag == 2 ? QStringLiteral("fr") : tag > 0 ? QStringLiteral("en") : QStringLiteral("de");
  SetHelpLanguage(state_.Language);
  AppLocalizer().SetLanguage(state_.Language.toStdString());
  InstallQtTranslations(state_.Language);
  if (state_.Windows.PopupForm)
    state_.Windows.PopupForm->Retranslate();
}

} // namespace parmix::test
