/*
 * Builds and colours the diagnosis windows' labels and panels. A panel takes a fixed status colour
 * for the good, fault and simulation states and the window's colours otherwise. The banner is
 * bold, filled with its signal colour and fitted to its width.
 */
#include "LiveControls.h"

#include "DiagnosisLabelText.h"
#include "StatusColour.h"

#include <QLabel>

namespace parmix {
namespace {

constexpr qreal kBannerPointSize = 9.0;
constexpr qreal kBannerMinPointSize = 6.5;

// The banner's signal colours stay in every theme; its text is black or white, whichever reads.
QColor BannerColour(DiagnosisBanner banner)
{
  // Every kind but Simulation, None included, gets the dark red; a None banner is hidden anyway.
  return banner == DiagnosisBanner::Simulation ? PanelColour(kPanelSimulation) : QColor(180, 0, 0);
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
  if (state == DiagnosisPanel::Good)
    ShowStatusColour(panel, PanelColour(kPanelGood));
  else if (state == DiagnosisPanel::Fault)
    ShowStatusColour(panel, PanelColour(kPanelFault));
  else if (state == DiagnosisPanel::Simulation)
    ShowStatusColour(panel, PanelColour(kPanelSimulation));
  else
    ShowWindowColours(panel);
}

void ShowBanner(QLabel* banner, DiagnosisBanner kind, const QString& text)
{
  banner->setAutoFillBackground(true);
  ShowStatusColour(banner, BannerColour(kind));
  QFont bold = banner->font();
  bold.setBold(true);
  banner->setFont(bold);
  // The text is fitted after the bold font is set, so the shrinking starts from bold metrics.
  SetWholeText(banner, text, kBannerPointSize, kBannerMinPointSize);
  banner->setVisible(kind != DiagnosisBanner::None);
}

} // namespace parmix
