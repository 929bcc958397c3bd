#pragma once
// The rules of the till picker (TFSelecionaCaixa): the tills a station may be and the choice, kept in
// arquivo.ini [nfce] codcaixa.
#include "platform/db/Query.h"
#include "platform/ui/bvPresenter.h"

class TSelecionaCaixaRegras final : public bv::ui::PedidoJanela {
public:
  explicit TSelecionaCaixaRegras(bv::db::Connection* Conexao);
  QString Janela() const override { return QStringLiteral("TFSelecionaCaixa"); }

  // codcaixa and numerocaixa of the tills that are neither back-office nor restaurant tills and have a
  // fiscal model and series, by numerocaixa.
  bv::db::Query QListaCaixa;
  QString CodCaixa; // the result: the chosen codcaixa as text, empty when cancelled

  void Inicia();
  // Makes the till of that code the current row of the list (it stays where it was when none has it).
  void Seleciona(int CodCaixa);
  // The current till: CodCaixa, written to arquivo.ini, "Caixa Gravado com sucesso!". On an empty list
  // CodCaixa stays empty and nothing is written or said. True: the window closes.
  bool Confirmar();
  // CodCaixa empty, "Operação Cancelada!".
  void Cancelar();
};
