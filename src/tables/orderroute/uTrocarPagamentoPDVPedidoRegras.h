#pragma once
// The rules of "Trocar Pagamento" (a finished order's payment line replaced by one in another form for the
// same net amount) and of "Selecione o Responsável" (the employee responsible for a sale). Widget-free.
#include "entities/sale/DTO.PgtoVenda.h"
#include "persistence/bvEntidade.h"

#include <QString>

#include <memory>
#include <vector>

struct TItemLista final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codigo = 0;
  QString Descricao;
};

class TTrocarPagamentoPDVPedidoRegras {
public:
  int codpgtomovimentoecf = 0;
  std::unique_ptr<TPgtoVenda> PagamentoOriginal;

  // Loads the line.
  void Abre();
  // "Confirmar" with the chosen form (0: none): true when the window shuts. The question, then the new line
  // for Valorpago - Troco of the old one, the old line's money rows undone and the line cancelled and the
  // sale posted to the cash book again, all in one transaction. A line another till replaced meanwhile is
  // left to it: "Pagamento Já Alterado em Outro Caixa!", and nothing of this till's is kept.
  bool Confirma(int codformapagamento);
};

class TSelecionaResponsavelRegras {
public:
  int CodFuncionario = -1; // -1 cancelled, 0 none

  // The empty choice (0) first, then the employees flagged respvisor, by code.
  static std::vector<TItemLista> QFuncionario();
  void Confirma(int codfuncionario) { CodFuncionario = codfuncionario < 0 ? 0 : codfuncionario; }
  void Cancela() { CodFuncionario = -1; }
  // The chosen employee written to the sale (0 clears it); nothing when cancelled.
  void Grava(int codvenda) const;
};
