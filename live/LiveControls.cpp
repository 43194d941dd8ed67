#include "LiveControls.h"

#include "DiagnosisLabelText.h"

#include <QLabel>

namespace parmix {
namespace {

constexpr qreal kBannerPointSize = 9.0;
constexpr qreal kBannerMinPointSize = 6.5;

QString BannerStyle(DiagnosisBanner banner)
{
  if (banner == DiagnosisBanner::Simulation)
    return QStringLiteral("background: rgb(250, 224, 140); color: rgb(90, 60, 0); font-weight: bold;");
  return QStringLiteral("background: rgb(180, 0, 0); color: white; font-weight: bold;");
}

} // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry)
{
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  return label;
}

QColor PanelColour(const PanelRgb& rgb) { return QColor(rgb.Red, rgb.Green, rgb.Blue); }

void ShowPanel(QWidget* panel, DiagnosisPanel state)
{
  QPalette colours = panel->window()->palette();
  if (state == DiagnosisPanel::Good)
    colours.setColor(QPalette::Window, PanelColour(kPanelGood));
  else if (state == DiagnosisPanel::Fault)
    colours.setColor(QPalette::Window, PanelColour(kPanelFault));
  else if (state == DiagnosisPanel::Simulation)
    colours.setColor(QPalette::Window, PanelColour(kPanelSimulation));
  panel->setPalette(colours);
}

void ShowBanner(QLabel* banner, DiagnosisBanner kind, const QString& text)
{
  banner->setStyleSheet(BannerStyle(kind));
  SetWholeText(banner, text, kBannerPointSize, kBannerMinPointSize);
  banner->setVisible(kind != DiagnosisBanner::None);
}

} // namespace parmix
