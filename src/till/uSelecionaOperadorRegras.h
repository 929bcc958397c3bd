#pragma once
// The rules of the operator selection window (TFSelecionaOperador): the employees who may work a till
// (tipousuario 'Geral' or 'PDV') after one empty row, and the choice. The window only chooses.
#include "persistence/bvEntidade.h"
#include "platform/db/Query.h"
#include "platform/ui/bvPresenter.h"
#include "till/bvEstacao.h"

#include <QString>

#include <vector>

class TSelecionaOperadorRegras final : public bv::ui::PedidoJanela {
public:
  explicit TSelecionaOperadorRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao()) : estacao_(&Estacao) {}
  QString Janela() const override { return QStringLiteral("TFSelecionaOperador"); }

  struct TOperador final : bv::TbvEntidade {
    BV_ENTIDADE
    int32_t Codfuncionario = 0;
    QString Nome;
    QString Usuario;
    bool Inativo_funcionario = false;
  };
  std::vector<TOperador> Lista; // by codfuncionario, the empty row first
  int32_t codoperador = 0;      // the result: 0 when nothing was chosen
  QString Usuario;              // the chosen employee's login name

  // The list afresh, read into TDMOperador.QSelecionaOperador (a query of its own without the module);
  // inactive employees are left out with naoexibir_usuario_inativo.
  void Inicia();
  // "Confirmar" on Lista[linha], which becomes the list's current row: an inactive employee shows
  // "Funcionário Inativo" and the window stays (false); otherwise codoperador is his code (0 for the
  // empty row).
  bool Confirmar(int linha);
  void Cancelar();
  bv::db::Query& QSelecionaOperador();

private:
  bv::pdv::IEstacao* estacao_;
  bv::db::Query proprio_;
};
