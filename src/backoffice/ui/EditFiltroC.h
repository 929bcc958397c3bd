#pragma once
// The filter edit of a report filter: the column (Campo), the operator's name (Filtro) and the kind of
// value typed (TipoValor, which also limits the keys); its condition binds the typed value.
#include "backoffice/uFuncoesModuloFiltro.h"

#include <QLineEdit>

class TEditFiltroC final : public QLineEdit {
public:
  explicit TEditFiltroC(QWidget* parent = nullptr) : QLineEdit(parent) {}

  QString Campo;
  QString Filtro;
  bv::retaguarda::TTipoValor TipoValor = bv::retaguarda::TNenhum;

  // The condition of the typed text, its value under the parameter Parametro; empty when it gives none.
  bv::retaguarda::TCondicaoSql FormulaWhare(const QString& Parametro) const
  {
    return bv::retaguarda::FormulaWhare(Campo, Filtro, TipoValor, text(), Parametro);
  }

protected:
  // Whole numbers: backspace and digits; decimals also ","; text: every key. A refused key is dropped.
  void keyPressEvent(QKeyEvent* e) override;
};
