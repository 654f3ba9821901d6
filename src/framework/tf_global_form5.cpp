#include "framework/tf_global_form5.h"

#include <QVBoxLayout>

#include "framework/toolbarstrip.h"

namespace framework {

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    resize(398, 210);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel_ToolBar = new ToolBarStrip(this);
    column->addWidget(Panel_ToolBar);
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("clientArea"));
    column->addWidget(clientArea_, 1);
}

} // namespace framework
