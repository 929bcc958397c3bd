#pragma once
// The utility data module: the customer and city lists, the authorisation statements, the statements of a
// sale's totals and taxes and of the receivables clean-up, on the working connection (TDMConexao.DBPostgres).
// None is opened here; each is reopened by its user. Update statements are executed, never opened.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QObject>

// Every client without a city (codcidade null) gets the emitter's: QAjustaCidadeCliente's statement, also run
// as it stands on another connection.
inline constexpr const char* kSqlQAjustaCidadeCliente =
    "update cliente set codcidade=e.codcidade from emitente e where cliente.codcidade is null;";

// The steps of an e-mail sending that the module's progress handler is told about.
enum class TEtapaEmail {
  Inicio,
  Cabecalho,
  Login,
  InicioEnvios,
  Destinatarios,
  ListaCC,
  ListaBCC,
  ListaReplyTo,
  ParteMime,
  EnviandoDados,
  Logout,
  Concluido,
  Erro,
};

class TDMUteis : public QObject {
  Q_OBJECT
public:
  // Conexao: the connection of every statement; null takes DMConexao's DBPostgres (none when DMConexao
  // does not exist yet: set one with SetConexao before use). The first module created becomes DMUteis.
  explicit TDMUteis(QObject* parent = nullptr, bv::db::Connection* Conexao = nullptr);
  ~TDMUteis() override;

  void SetConexao(bv::db::Connection* Conexao);
  bv::db::Connection* Conexao() const { return conexao_; }

  // Customers, cities and users: the pickers, the client registration and the administrator's consent.
  bv::db::Query TabCliente; // :codcliente
  bv::db::Query QListaCliente;
  bv::db::Query QListaCidade;
  bv::db::Query qListaEstiloCliente;
  bv::db::Query qListaTipoCliente;
  bv::db::Query QListaUsuario; // :CODFUNCIONARIO, :SENHA
  bv::db::Query QFuncionarioCartao; // :codfuncionario
  bv::db::Query QAjustaCidadeCliente; // kSqlQAjustaCidadeCliente
  bv::db::Query qInsereOperacoes; // :formulario, :codusuario, :dataoperacao, :tipooperacao
  // Totals and taxes of a sale, run by the sale pipeline (usually on clones over the main connection).
  bv::db::Query QAtualizaTotalVenda; // :CODVENDA
  bv::db::Query QAjustanItem; // :codvenda
  bv::db::Query QLimpaDescontoPromocao; // :codvenda, :codpromocao
  bv::db::Query QAtualizaTributacaoSimples; // :codvenda
  bv::db::Query QAtualizaTributacaoICMS; // :codvenda
  bv::db::Query QAtualizaTributacaoBaseIcms; // :codvenda
  bv::db::Query QAtualizaTributacaoValorIcms; // :codvenda
  bv::db::Query QAtualizaTributacaoBasePISCOFINS; // :codvenda
  bv::db::Query QAtualizaTributacaoReduzBaseICMSPISCOFINS; // :codvenda
  bv::db::Query QAtualizaTributacaoValoresPISCOFINS; // :codvenda
  bv::db::Query QAtualizaTributacaoPisCofins; // :codvenda
  bv::db::Query QAtualizaTribCombustivel; // :codvenda
  bv::db::Query QAtualizaDadosRTProdutoVendaPDV; // :codvenda
  bv::db::Query QListaIBPT; // :ncm
  // The clean-up of one receivable.
  bv::db::Query QDeletaMovimentoPlanoConta; // :codcontasareceber
  bv::db::Query QDeletaLivroCaixaBanco; // :codcontasareceber
  bv::db::Query QDeletaPGTOContasAreceber; // :codcontasareceber
  bv::db::Query QDeletaReciboQuitacao; // :codcontasareceber

  // Progress of an e-mail sending: the loading window with the step's text; shut at Concluido. The MIME
  // parts and an error change nothing.
  void VUVoRura1MailProcess(TEtapaEmail Etapa);
  // A failed sending: its message, shown to the operator.
  void VUVoRura1MailException(const QString& Erro);
  // The text of a step, empty for the steps that show none.
  static QString TextoEtapaEmail(TEtapaEmail Etapa);

  // Every statement of the module, in catalogue order.
  std::vector<bv::db::Query*> Catalogo();

private:
  void PreparaCatalogo();
  bv::db::Connection* conexao_ = nullptr;
};

extern TDMUteis* DMUteis;
