/*
 * Names the root window, gives it a placeholder title and a size, then lays out the tool bar strip
 * and the client area below it.
 */
#include "framework/tf_global_form5.h"

#include <QVBoxLayout>

#include "framework/toolbarstrip.h"

namespace framework {

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    resize(398, 210);
    clientArea_ = layOutBaseWindow(this, Panel_ToolBar);
}

} // namespace framework
