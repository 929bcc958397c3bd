#pragma once
// The station context of a test: a connection of its own to the schema database and a till row read from
// it, the settings rows read on that connection, the operator and the open sale as the test sets them.
// Installed as the station (bv::pdv::Estacao()) while it lives, its connection the records' default one as
// the program's station's is; a rules class can also be handed it.
#include "entities/till/Controller.Caixa.h"
#include "frame/uDM1Sql.h"
#include "persistence/bvConexao.h"
#include "persistence/bvRTTI.h"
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
      : conn_(OpenConnection(Banco)), codcaixa_(CodCaixa), config_(conn_.get()), config2_(conn_.get()),
        venda_(conn_.get()), itens_(conn_.get()), funcionario_(conn_.get()), localiza_(conn_.get()),
        lista_(conn_.get()), lista1_(conn_.get()), quantidadeMaxima_(conn_.get()), receita_(conn_.get()),
        atualizaPreco_(conn_.get()), cancelaItem_(conn_.get()), vendaAberta_(conn_.get())
  {
    bv::dm1sql::PreparaTelaVenda(TelaVenda());
    antiga_ = bv::pdv::SetEstacao(this);
    padrao_ = bv::ConexaoPadrao();
    bv::SetConexaoPadrao(conn_.get());
  }
  ~EstacaoTeste() override
  {
    if (bv::ConexaoPadrao() == conn_.get()) bv::SetConexaoPadrao(padrao_);
    bv::pdv::SetEstacao(antiga_);
  }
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
  // As the test sets it, else as the program's station reads it: the sale on screen, else the till row's.
  int32_t CodVenda() override
  {
    if (Venda >= 0) return Venda;
    if (venda_.Active() && !venda_.IsEmpty()) return venda_.FieldByName(QStringLiteral("codvenda")).AsInteger();
    return bv::StrToIntDef(Caixa().Codvenda.trimmed(), 0);
  }
  TDateTime DataVenda() override
  {
    if (Venda < 0 && venda_.Active() && !venda_.IsEmpty())
      return venda_.FieldByName(QStringLiteral("dataemisao")).AsDateTime();
    return Data;
  }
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

  // The sale screen's datasets and statements, on the test's connection with the data module's set-up.
  bv::dm1sql::TTelaVenda TelaVenda() override
  {
    return {venda_,    itens_,  funcionario_,   localiza_,    lista_,      lista1_,
            quantidadeMaxima_, receita_, atualizaPreco_, cancelaItem_, vendaAberta_};
  }
  void GravaCaixa(const QString& Status, const QString& CodVenda) override
  {
    TController_Caixa::GetDao(conn_.get())
        ->Update({bv::CampoValor(&TCaixa::Status, Status), bv::CampoValor(&TCaixa::Codvenda, CodVenda)},
                 {bv::CampoValor(&TCaixa::Codcaixa, int32_t(codcaixa_))});
    Caixa(true);
  }
  TLeituraBalanca LeituraBalanca() override { return {PesoLido, UltimoPesoLido, PesoLiberado}; }
  bool& TecladoMouseBloqueado() override { return TecladoBloqueado; }
  bool& ConfirmarTransacaoTEF() override { return ConfirmarTEF; }
  QString VersaoApp() override { return Versao; }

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

  // The operator as the login leaves it: the employee row of that user name (none when there is none),
  // read as the main data module reads it, without its password.
  void EntraOperador(const QString& Usuario)
  {
    Funcionario = TFuncionario();
    bv::db::Query q(conn_.get());
    q.SetSQL(
        QStringLiteral("select f.codfuncionario, f.usuario, f.nome, f.pdvf8ultimapesquisa, "
                       "f.pdvf8ultimaordenacao, f.administrador, f.inativo, f.tipousuario from funcionario f "
                       "where f.usuario = :usuario"));
    q.ParamByName(QStringLiteral("usuario")).SetAsString(Usuario);
    q.Open();
    if (!q.IsEmpty()) bv::TbvRTTI(TFuncionario::Meta(), !conn_->IsMySQL()).DataSetToEntity(q, Funcionario);
  }

  // What the test sets: the open sale (-1: the one the till row names) and its date, the operator, the
  // employee who released the last action.
  int32_t Venda = -1;
  TDateTime Data;
  TFuncionario Funcionario;
  int32_t Liberacao = 0;
  // The sale screen's state: the scale's last reading, the keyboard lock, the card transaction to confirm;
  // the program's version written into a new sale.
  double PesoLido = 0;
  double UltimoPesoLido = 0;
  bool PesoLiberado = false;
  bool TecladoBloqueado = false;
  bool ConfirmarTEF = false;
  QString Versao = QStringLiteral("9.9");
  // The station's devices, as the test sets them (none by default).
  std::shared_ptr<ibvTefApi> TefTeste;
  std::shared_ptr<ibvPixCD> PixTeste;
  std::shared_ptr<IKitBAL> BalancaTeste;
  std::shared_ptr<IKitPosPrinter> ImpressoraTeste;

private:
  std::unique_ptr<bv::db::Connection> conn_;
  int codcaixa_;
  bv::db::Query config_, config2_;
  bv::db::Query venda_, itens_, funcionario_, localiza_, lista_, lista1_, quantidadeMaxima_, receita_,
      atualizaPreco_, cancelaItem_, vendaAberta_;
  TCaixa caixa_;
  bool lido_ = false;
  bv::pdv::IEstacao* antiga_ = nullptr;
  bv::db::Connection* padrao_ = nullptr;
};

} // namespace bvtest
