#pragma once
// A captioned group of radio buttons addressed by item index, laid out in
// columns; -1 means no item chosen.

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList items() const { return items_; }
    void setItems(const QStringList& items);
    int columns() const { return columns_; }
    void setColumns(int columns);
    int itemIndex() const;
    // Checks item `index` (out of range: none) without emitting clicked().
    void setItemIndex(int index);
    // Simulates the user choosing item `index`.
    void click(int index);

signals:
    // The user chose an item.
    void clicked(int index);

private:
    void rebuild();

    QStringList items_;
    int columns_ = 1;
    int index_ = -1;
    QButtonGroup* buttons_;
};

} // namespace ui
