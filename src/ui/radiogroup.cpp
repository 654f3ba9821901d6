/*
 * A QGroupBox of radio buttons, one per item, laid out in a grid that is rebuilt whenever the
 * items or the column count change. A QButtonGroup, whose ids are the item indexes, tracks the
 * choice and forwards user clicks as clicked(index).
 */
#include "ui/radiogroup.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QRadioButton>

namespace ui {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), buttons_(new QButtonGroup(this))
{
    buttons_->setExclusive(true);
    connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
}

void RadioGroup::setItems(const QStringList& items)
{
    items_ = items;
    rebuild();
}

void RadioGroup::setColumns(int columns)
{
    // Clamped to 1 so that the row count in rebuild never divides by zero.
    columns_ = qMax(1, columns);
    rebuild();
}

// Before any button exists, the stored index_ answers, so an index set before the items is
// reported and then restored.
int RadioGroup::itemIndex() const { return buttons_->buttons().isEmpty() ? index_ : buttons_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    // Kept for items set later (a form sets the index before the captions).
    index_ = index;
    if (QAbstractButton* b = buttons_->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted around it.
    // For example, index 5 with three items leaves none checked.
    if (QAbstractButton* checked = buttons_->checkedButton()) {
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
    }
}

void RadioGroup::click(int index)
{
    if (QAbstractButton* b = buttons_->button(index))
        b->click();
}

void RadioGroup::rebuild()
{
    const int current = itemIndex();
    for (QAbstractButton* b : buttons_->buttons()) {
        buttons_->removeButton(b);
        delete b;
    }
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rows per column, rounded up. 7 items in 3 columns gives 3 rows, which places item 6 at row
    // 0, column 2.
    const int rows = (static_cast<int>(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_[i], this);
        buttons_->addButton(button, i);
        // Items fill the first column top to bottom, then the next.
        grid->addWidget(button, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    setItemIndex(current);
}

} // namespace ui
