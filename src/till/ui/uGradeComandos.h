#pragma once
// What the till's command windows share: the read-only list they show their rows in (rows alternately
// white and light grey, the selected row white on the highlight colour), the date box, the guard of their
// handlers and the money texts.
#include <QString>
#include <QStringList>
#include <QTableWidget>

class QLineEdit;

#include <exception>

namespace bv::pdv::ui {

// Tab leaves the list (the arrows move its row).
QTableWidget* NovaGrade(const char* nome, const QStringList& titulos);
// The rows' texts; the current row kept when it still exists.
void PreencheGrade(QTableWidget* g, const std::vector<QStringList>& linhas);
QString Moeda(double v);
// A date box "dd/mm/yyyy" of that name, and its text: empty while a digit is missing.
QLineEdit* CampoData(const char* nome);
QString TextoData(const QLineEdit* e);
// Runs f; an error is logged and shown, never raised out of the handler.
template <class F>
void Protegido(QWidget* janela, F&& f);

} // namespace bv::pdv::ui

#include "frame/bvGuarda.h"

template <class F>
void bv::pdv::ui::Protegido(QWidget* janela, F&& f)
{
  bv::TGuarda::Protege(janela->objectName(), bv::TGuarda::ErroBanco(), f);
}
