#pragma once
// The orientation chooser ("Orientação de Impressão") and the printing of a search window's grid as shown;
// the preview every printed report goes through.
#include "platform/report/bvRelatorio.h"

#include <QDialog>

#include <functional>

class QToolButton;
class TDBGridC;

namespace bv::db {
class Query;
}

class TFSelecionaOrientacao final : public QDialog {
public:
  explicit TFSelecionaOrientacao(QWidget* parent = nullptr);
  int orientacao = 0; // 0 portrait ("Retrato"), 1 landscape ("Paisagem")
  QToolButton *BtnRetrato, *BtnPaisagem; // picture buttons, the picture above the caption

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

// The report laid out over the rows and shown in the preview (printed from there on the default printer);
// the controls bound to the rows are disabled meanwhile.
void MostraPrevia(bv::db::Query& Linhas, const std::function<bv::report::Relatorio()>& Monta,
                  QWidget* parent);

// The grid of a search window printed as shown, in the orientation chosen: its visible columns with their
// titles and widths, "Relatório de <Modulo>", and "Filtro Aplicado: ..." when a search or filter is in
// effect.
void ImprimeLista(TDBGridC& Grade, const QString& Modulo, const QString& Pesquisa, const QString& Filtro);
