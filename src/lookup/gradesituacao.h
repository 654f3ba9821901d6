#pragma once
// The rows of the situation search as its grid shows them: sorted by a
// click on a title, black when active (or when no situation is shown) and
// red otherwise, and, in the marking mode, the mark column SEL as a check
// box whose changes stay in these rows and never reach the database.

#include <QHash>
#include <QSortFilterProxyModel>

namespace ui {
class QueryModel;
}

namespace lookup {

class GradeSituacao : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // The rows of `linhas`; the marks are dropped whenever it reads its rows anew.
    explicit GradeSituacao(ui::QueryModel* linhas, QObject* parent = nullptr);

    // The situation column (-1: none shown, every row black).
    void setSituacao(int coluna) { situacao_ = coluna; }
    // The mark column (-1: no marking).
    void setMarca(int coluna);
    int marca() const { return marca_; }

    // Whether the row of the result is marked: the mark set here, else its SEL is "1".
    bool marcado(int linhaResultado) const;
    void marcar(int linhaResultado, bool marcada);

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ui::QueryModel* linhas_;
    int situacao_ = -1;
    int marca_ = -1;
    QHash<int, bool> marcas_;
};

} // namespace lookup
