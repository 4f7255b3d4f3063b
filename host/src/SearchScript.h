#pragma once
// The script of `quintara-host search`: what a person would do in a look-up
// dialog, as steps separated by ';'. Each step drives the dialog's own
// controls, found by their object names, once the dialog is shown:
//
//   column=NAME     choose the search column (ComboBox1), by its name
//   operator=TEXT   choose the operator (ComboBox2: "Contendo", "=", ...), or
//                   in dialog 1 the search mode ("Conteúdo", "Iniciado por",
//                   "Finalizado por")
//   case=upper|lower|exact   RadioMaiuscula, RadioMinuscula, RadioIdentico
//   value=TEXT      type TEXT into Word_Search (replacing what it held)
//   search          click the search button (B_Pesquisa or B_Localiza)
//   row=N           make row N (1 = the top row as shown) the current row
//   title=NAME      click the title of the grid column NAME
//   mark=all|none|invert   "Selecionar Todos", "Desmarcar Todos", "Inverter Seleção"
//   mark=N          click the selection box of row N
//   active=on|off, inactive=on|off   the "Ativos" / "Inativos" boxes (a click
//                   only when the box changes)
//   dblclick        double-click the current row
//   ok, cancel      click B_OK or B_Cancela
//
// Names and choices match without regard to case. Blanks around a step are
// dropped and empty steps skipped; "\;" stands for a ';' and "\\" for a '\'
// inside a step.

#include "rtl/Exception.h"

#include <QString>
#include <QTextStream>

#include <stdexcept>
#include <vector>

class QWidget;

namespace host {

struct SearchStep
{
    enum class Kind {
        Column,
        Operator,
        Case,
        Value,
        Search,
        Row,
        Title,
        Mark,
        Active,
        Inactive,
        DoubleClick,
        Ok,
        Cancel
    };
    Kind kind;
    QString argument; // as written (case, mark and on/off in lower case)
    int number = 0;   // row=N, mark=N
    QString text;     // the step as written, for messages
};

// Raises hostcli::UsageError naming the step that is not understood.
std::vector<SearchStep> parseSearchScript(const QString& script);

// A step that cannot be done on the dialog as it stands.
struct StepFailure : rtl::Exception
{
    using rtl::Exception::Exception;
};

// Runs one step on the shown dialog; raises StepFailure.
void runSearchStep(QWidget& dialog, const SearchStep& step);

} // namespace host
