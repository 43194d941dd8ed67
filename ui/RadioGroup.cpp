/*
 * Shows a column of radio buttons in a group box, held by an exclusive QButtonGroup whose ids are
 * the item indexes. A click, by the user or through Click, is passed on as clicked with its index,
 * while SetItems blocks the group's signals when it checks an item.
 */
#include "RadioGroup.h"

#include "FormControls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace parmix {

RadioGroup::RadioGroup(QWidget* parent)
    : QGroupBox(parent), buttons_(new QButtonGroup(this)), layout_(new QVBoxLayout(this))
{
  layout_->setContentsMargins(10, 4, 4, 4);
  layout_->setSpacing(0);
  buttons_->setExclusive(true);
  connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

void RadioGroup::SetItems(const QStringList& items, int index)
{
  // Comparing the texts keeps the existing buttons when only the checked index changes, so no
  // widgets are rebuilt.
  if (Items() != items) {
    for (QAbstractButton* button : buttons_->buttons()) {
      buttons_->removeButton(button);
      delete button;
    }
    for (int i = 0; i < items.size(); ++i) {
      auto* button = new QRadioButton(items.at(i), this);
      buttons_->addButton(button, i);
      layout_->addWidget(button);
      button->show(); // a button added to a shown group stays hidden otherwise
    }
  }
  const QSignalBlocker block(buttons_);
  // An index with no button, such as -1 or one past the last item, clears the check instead.
  if (QAbstractButton* button = buttons_->button(index)) {
    button->setChecked(true);
  } else if (QAbstractButton* checked = buttons_->checkedButton()) {
    // No item checked: an exclusive group has to let go first.
    buttons_->setExclusive(false);
    checked->setChecked(false);
    buttons_->setExclusive(true);
  }
}

void RadioGroup::Apply(const ListView& view)
{
  QStringList items;
  for (const std::string& item : view.Items)
    items << Q(item);
  SetItems(items, view.Selected);
}

QStringList RadioGroup::Items() const
{
  QStringList items;
  for (const QAbstractButton* button : buttons_->buttons())
    items << button->text();
  return items;
}

// checkedId gives -1 when no button is checked.
int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::Click(int index)
{
  if (QAbstractButton* button = buttons_->button(index))
    button->click();
}

} // namespace parmix
