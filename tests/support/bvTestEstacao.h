#pragma once
// The station context of a test: a connection of its own to the schema database and a till row read from
// it, the settings rows read on that connection, the operator and the open sale as the test sets them.
// Installed as the station (bv::pdv::Estacao()) while it lives; a rules class can also be handed it.
#include "entities/till/Controller.Caixa.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"
#include "till/bvEstacao.h"

#include <memory>

namespace bvtest {

class EstacaoTeste final : public bv::pdv::IEstacao {
public:
  explicit EstacaoTeste(int CodCaixa = 1, const DbInfo& Banco = PgSchema())
      : conn_(OpenConnection(Banco)), codcaixa_(CodCaixa), config_(conn_.get()), config2_(conn_.get())
  {
    antiga_ = bv::pdv::SetEstacao(this);
  }
  ~EstacaoTeste() override { bv::pdv::SetEstacao(antiga_); }
  EstacaoTeste(const EstacaoTeste&) = delete;
  EstacaoTeste& operator=(const EstacaoTeste&) = delete;

  bv::db::Connection& Conexao() override { return *conn_; }
  const TCaixa& Caixa(bool Atualiza = false) override
  {
    if (Atualiza || !lido_) {
      caixa_ = TCaixa();
      auto dao = TController_Caixa::GetDao(conn_.get());
      dao->AddWhere(&TCaixa::Codcaixa, int32_t(codcaixa_)).Find(1);
      if (auto c = dao->First()) caixa_ = *c;
      lido_ = true;
    }
    return caixa_;
  }
  int32_t CodVenda() override { return Venda >= 0 ? Venda : bv::StrToIntDef(Caixa().Codvenda.trimmed(), 0); }
  TDateTime DataVenda() override { return Data; }
  const TFuncionario& Operador() override { return Funcionario; }
  bv::db::Query& LinhaConfiguracao(const bv::config::TChaveConfig& Chave) override
  {
    const bool primeira = Chave.Tabela == bv::config::TTabelaConfig::Configuracao;
    bv::db::Query& q = primeira ? config_ : config2_;
    if (!q.Active()) {
      q.SetSQL(primeira ? QStringLiteral("select * from configuracao")
                        : QStringLiteral("select * from configuracao2"));
      q.Open();
    }
    return q;
  }
  int32_t FuncionarioLiberacao() override { return Liberacao; }
  std::shared_ptr<ibvTefApi> Tef() override { return TefTeste; }
  std::shared_ptr<ibvPixCD> PixCD() override { return PixTeste; }
  std::shared_ptr<IKitBAL> Balanca() override { return BalancaTeste; }
  std::shared_ptr<IKitPosPrinter> ImpressoraPos() override { return ImpressoraTeste; }

  // Read afresh at the next use.
  void RelerConfiguracao(bv::config::TChaveCampo Chave) override
  {
    (Chave->Tabela == bv::config::TTabelaConfig::Configuracao ? config_ : config2_).Close();
  }

  // The test station keeps no NFC-e settings row.
  void RelerConfiguracaoNFCe() override {}

  // A setting changed by the test is read afresh.
  void RelerConfiguracao()
  {
    config_.Close();
    config2_.Close();
  }

  // What the test sets: the open sale (-1: the one the till row names) and its date, the operator, the
  // employee who released the last action.
  int32_t Venda = -1;
  TDateTime Data;
  TFuncionario Funcionario;
  int32_t Liberacao = 0;
  // The station's devices, as the test sets them (none by default).
  std::shared_ptr<ibvTefApi> TefTeste;
  std::shared_ptr<ibvPixCD> PixTeste;
  std::shared_ptr<IKitBAL> BalancaTeste;
  std::shared_ptr<IKitPosPrinter> ImpressoraTeste;

private:
  std::unique_ptr<bv::db::Connection> conn_;
  int codcaixa_;
  bv::db::Query config_, config2_;
  TCaixa caixa_;
  bool lido_ = false;
  bv::pdv::IEstacao* antiga_ = nullptr;
};

} // namespace bvtest
