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

#include <map>
#include <memory>

namespace bvtest {

class EstacaoTeste final : public bv::pdv::IEstacao {
public:
  explicit EstacaoTeste(int CodCaixa = 1, const DbInfo& Banco = PgSchema())
      : conn_(OpenConnection(Banco)), codcaixa_(CodCaixa), config_(conn_.get()), config2_(conn_.get())
  {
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
    if (const int32_t tela = CodVendaTela()) return tela;
    return bv::StrToIntDef(Caixa().Codvenda.trimmed(), 0);
  }
  TDateTime DataVenda() override
  {
    if (Venda < 0) {
      if (bv::db::Query* v = VendaAberta()) return v->FieldByName(QStringLiteral("dataemisao")).AsDateTime();
    }
    return Data;
  }
  const TFuncionario& Operador() override { return Funcionario; }
  bv::db::Query& LinhaConfiguracao(const bv::config::TChaveConfig& Chave) override
  {
    bv::db::Query& q = TabelaConfiguracao(Chave.Tabela);
    if (!q.Active()) q.Open();
    return q;
  }
  int32_t FuncionarioLiberacao() override { return Liberacao; }
  std::shared_ptr<ibvTefApi> Tef() override { return TefTeste; }
  std::shared_ptr<ibvPixCD> PixCD() override { return PixTeste; }
  std::shared_ptr<IKitBAL> Balanca() override { return BalancaTeste; }
  std::shared_ptr<IKitPosPrinter> ImpressoraPos() override { return ImpressoraTeste; }

  // The till row's dataset, when open, holds the stored values after, as the program's station's does,
  // and the row Caixa() gives takes them from it (the write changes nothing else of the row); without the
  // dataset the row is read again.
  // Queries to open go with the write and the row read again, in one round trip.
  using bv::pdv::IEstacao::GravaCaixa;
  void GravaCaixa(const QString& Status, const QString& CodVenda, const std::vector<bv::db::Query*>& Juntos) override
  {
    const auto linha = comandos_.find(bv::dm1sql::TComando::Caixa);
    const bool comLinha = lido_ && linha != comandos_.end() && linha->second->Active();
    bv::db::Query grava(conn_.get());
    grava.SetSQL(QStringLiteral("update caixa set status = :status, codvenda = :codvenda where codcaixa = :codcaixa"));
    grava.ParamByName(QStringLiteral("status")).SetAsString(Status);
    grava.ParamByName(QStringLiteral("codvenda")).SetAsString(CodVenda);
    grava.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(int32_t(codcaixa_));
    bv::db::Pipeline p;
    p.Exec(grava);
    if (comLinha) {
      linha->second->Close();
      p.Open(*linha->second);
    }
    for (bv::db::Query* j : Juntos) {
      j->Close();
      p.Open(*j);
    }
    p.Run();
    if (!comLinha) {
      Caixa(true);
      return;
    }
    bv::db::Query& q = *linha->second;
    if (q.IsEmpty()) {
      Caixa(true);
      return;
    }
    bv::TbvRTTI(TCaixa::Meta(), !conn_->IsMySQL()).DataSetToEntity(q, caixa_);
    lido_ = true;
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

  // Read again at once when it has been read, as the program's station does.
  void RelerConfiguracaoNFCe() override
  {
    const auto nfce = comandos_.find(bv::dm1sql::TComando::ConfiguracaoNFCe);
    if (nfce == comandos_.end() || !nfce->second->Active()) return;
    nfce->second->Close();
    nfce->second->Open();
  }

  // The data module's statements, each prepared once on the test's connection.
  bv::db::Query& Comando(bv::dm1sql::TComando C) override
  {
    std::unique_ptr<bv::db::Query>& q = comandos_[C];
    if (!q) {
      auto novo = std::make_unique<bv::db::Query>(conn_.get());
      bv::dm1sql::Prepara(*novo, C);
      if (C == bv::dm1sql::TComando::Caixa) {
        novo->ParamByName(QStringLiteral("codcaixa")).SetAsInteger(codcaixa_);
        novo->AddListener([this](bv::db::TDataEvent) { lido_ = false; });
      }
      q = std::move(novo);
    }
    return *q;
  }
  // The settings rows as "select *" of their tables, with cached updates as the data module's.
  bv::db::Query& TabelaConfiguracao(bv::config::TTabelaConfig Tabela) override
  {
    const bool primeira = Tabela == bv::config::TTabelaConfig::Configuracao;
    bv::db::Query& q = primeira ? config_ : config2_;
    if (q.SQLText().isEmpty()) {
      q.SetSQL(primeira ? QStringLiteral("select * from configuracao")
                        : QStringLiteral("select * from configuracao2"));
      q.SetCachedUpdates(true);
    }
    return q;
  }
  // The till row as the data module's statement reads it; a change of it is read by Caixa() afresh.
  bv::db::Query& LinhaCaixa() override { return Aberto(bv::dm1sql::TComando::Caixa); }
  const TEmitente& Emitente() override
  {
    bv::db::Query& q = Aberto(bv::dm1sql::TComando::Emitente);
    emitente_ = TEmitente();
    if (!q.IsEmpty()) bv::TbvRTTI(TEmitente::Meta(), !conn_->IsMySQL()).DataSetToEntity(q, emitente_);
    return emitente_;
  }
  bool Farmacia() override
  {
    bv::db::Query& q = Aberto(bv::dm1sql::TComando::Emitente);
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("farmacia")).AsBoolean();
  }
  const TConfiguracaoNfce& ConfiguracaoNFCe() override
  {
    bv::db::Query& q = Aberto(bv::dm1sql::TComando::ConfiguracaoNFCe);
    nfce_ = TConfiguracaoNfce();
    if (!q.IsEmpty()) bv::TbvRTTI(TConfiguracaoNfce::Meta(), !conn_->IsMySQL()).DataSetToEntity(q, nfce_);
    return nfce_;
  }
  // As the test sets it, else the sale the test's sale screen holds.
  int32_t CodVendaTela() override
  {
    if (Venda > 0) return Venda;
    bv::db::Query* v = VendaAberta();
    return v ? v->FieldByName(QStringLiteral("codvenda")).AsInteger() : 0;
  }
  bool BloqueadoSomenteFechamento() override { return Bloqueado; }
  void SetBloqueadoSomenteFechamento(bool B) override { Bloqueado = B; }
  void SetFuncionarioLiberacao(int32_t Cod) override { Liberacao = Cod; }
  // The employee of that key read by the data module's statement of the logged user.
  bool TrocaOperador(int32_t Cod) override
  {
    bv::db::Query& q = Comando(bv::dm1sql::TComando::Funcionario);
    q.Close();
    q.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(Cod);
    q.Open();
    const bool troca = q.RecordCount() == 1;
    if (troca) {
      Funcionario = TFuncionario();
      bv::TbvRTTI(TFuncionario::Meta(), !conn_->IsMySQL()).DataSetToEntity(q, Funcionario);
    }
    q.Close();
    return troca;
  }

  // The counter scale of the station, its reading event delivering the weight as the data module's does.
  void LigaBalanca(std::shared_ptr<IKitBAL> Bal)
  {
    IKitBAL* b = Bal.get();
    Bal->SetOnLePeso([this, b](double Peso, const QByteArray&) {
      PesoLido = Peso;
      UltimoPesoLido = b->UltimoPesoLido();
    });
    BalancaTeste = std::move(Bal);
  }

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

  // What the test sets: the open sale (-1: the one the till row names; the sale on screen when above 0) and
  // its date, the operator, the employee who released the last action, the till blocked but for the shift's
  // end.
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
  bool Bloqueado = false;
  // The station's devices, as the test sets them (none by default).
  std::shared_ptr<ibvTefApi> TefTeste;
  std::shared_ptr<ibvPixCD> PixTeste;
  std::shared_ptr<IKitBAL> BalancaTeste;
  std::shared_ptr<IKitPosPrinter> ImpressoraTeste;

private:
  // The sale screen's sale dataset when it holds a sale.
  bv::db::Query* VendaAberta()
  {
    const auto v = comandos_.find(bv::dm1sql::TComando::Venda);
    return v != comandos_.end() && v->second->Active() && !v->second->IsEmpty() ? v->second.get() : nullptr;
  }
  bv::db::Query& Aberto(bv::dm1sql::TComando C)
  {
    bv::db::Query& q = Comando(C);
    if (!q.Active()) q.Open();
    return q;
  }

  std::unique_ptr<bv::db::Connection> conn_;
  int codcaixa_;
  bv::db::Query config_, config2_;
  std::map<bv::dm1sql::TComando, std::unique_ptr<bv::db::Query>> comandos_;
  TEmitente emitente_;
  TConfiguracaoNfce nfce_;
  TCaixa caixa_;
  bool lido_ = false;
  bv::pdv::IEstacao* antiga_ = nullptr;
  bv::db::Connection* padrao_ = nullptr;
};

} // namespace bvtest
