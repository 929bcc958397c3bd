#pragma once
// A read-only grid of a query's rows (whole-row selection) whose current row follows the query's and
// moves it: the pickers' list.
#include "platform/db/Query.h"

#include <QStringList>
#include <QTableWidget>

#include <functional>

class TGradeConsulta final : public QTableWidget {
public:
  explicit TGradeConsulta(QWidget* parent = nullptr);

  // Fills the grid with the columns of every row of q (q's current row kept) under their titles.
  // Destaca: a row it answers true for is drawn in red.
  void Carrega(bv::db::Query& q, const QStringList& Colunas, const QStringList& Titulos,
               const std::function<bool(bv::db::Query&)>& Destaca = {});
  // Selects the query's current row.
  void Sincroniza();

private:
  bv::db::Query* q_ = nullptr;
  bool carregando_ = false;
};
