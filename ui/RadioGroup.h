#pragma once
// A titled group of radio buttons in one column, as the Pt/thermocouple window's output,
// characteristic and error-mode choices: the items can be rewritten at run time (the error levels
// follow the output) and ItemIndex set without reporting a click.
#include "EditorControls.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QVBoxLayout;

namespace parmix {

class RadioGroup : public QGroupBox {
  Q_OBJECT

public:
  explicit RadioGroup(QWidget* parent = nullptr);

  // The items and the checked one (-1: none), rebuilt only when the texts differ; no click follows.
  void SetItems(const QStringList& items, int index);
  void Apply(const ListView& view);
  QStringList Items() const;
  int ItemIndex() const;
  // Checks an item as the user's click does (the clicked signal follows); for tests and keyboard use.
  void Click(int index);

signals:
  void clicked(int index);

private:
  QButtonGroup* buttons_;
  QVBoxLayout* layout_;
};

} // namespace parmix
