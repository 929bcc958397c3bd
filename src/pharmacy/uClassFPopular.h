#pragma once
// The client of the Farmácia Popular authorisation service (SOAP 1.1, RPC with SOAP encoding, over HTTPS;
// port ServicoSolicitacaoWS): the pre-authorisation of a prescription's medicines, its confirmation for a
// fiscal receipt with the confirmation of receipt, the reversal and the search of the day's
// authorisations. Every call blocks the caller's thread.
//
// The station identity ("DNA da Estação") comes from the programme's station tool, a program named by
// the installation, run with its arguments as a list (never through a command interpreter).
//
// Security: the service is reached only over verified TLS; the passwords of the pharmacy and of the
// seller go only into the request body, never into a log or a message.
#include <QDateTime>

#include <QString>

#include <optional>
#include <vector>

namespace bv::farmacia {

enum class TAmbiente { ambHomologacao, ambProducao };

// Who is asking.
struct TIdentificacao {
  QString LojaCnpj;   // digits only
  QString LojaLogin;
  QString LojaSenha;
  QString VendedorLogin;
  QString VendedorSenha;
  TAmbiente Ambiente = TAmbiente::ambHomologacao;
  QString PathDNA;    // the folder the station tool runs in; "fpopular/" in the program's folder at first
};

// The request.
struct TSolicitacoes {
  QString Cpf;        // digits only
  QString Crm;        // without ".", "-", "/" and blanks
  QString CrmUf;
  QDateTime DataReceita;
  int32_t NumSolicitacao = 0;
  QString NumeroCupom; // six digits
  QString RetornoStatus;
  QString RetornoMensagem;
};

// One requested medicine.
struct TMedicamento {
  QString coCodigoBarra;
  double qtSolicitada = 0;
  QString dsUnidApresentacao;
  double QtdApresentacao = 0;
  double vlPrecoVenda = 0;
  double qtPrescrita = 0;
  double qtDevolvida = 0;
  double qtEstornada = 0;
  double vlPrecoSubsidiadoMS = 0;
  double vlPrecoSubsidiadoPaciente = 0;
};

// The medicine element of every message, in the service's order.
struct TMedicamentoDTO {
  QString coCodigoBarra, dsUnidApresentacao, inAutorizacaoEstorno, inAutorizacaoMedicamento;
  double qtAutorizada = 0, qtDevolvida = 0, qtEstornada = 0, qtPrescrita = 0, qtSolicitada = 0;
  QString statusTransacao;
  double vlPrecoSubsidiadoMS = 0, vlPrecoSubsidiadoPaciente = 0, vlPrecoSubsidiadoPacientePosEstorno = 0,
         vlPrecoVenda = 0, vlrSubsidiadoMSPosEstorno = 0, vlrTotalVendaPosEstorno = 0;
};

// One medicine as the service answered it.
struct TMedicamentoAut {
  QString CodConfirmacao, MensagemRetorno, CodSolicitacao, CodPreAutorizacao, NomePaciente, StatusAutorizacao,
      MensagemErro, coCodigoBarra, dsUnidApresentacao, inAutorizacaoEstorno, inAutorizacaoMedicamento;
  double qtAutorizada = 0, qtDevolvida = 0, qtEstornada = 0, qtPrescrita = 0, qtSolicitada = 0;
  QString statusTransacao;
  double vlPrecoSubsidiadoMS = 0, vlPrecoSubsidiadoPaciente = 0, vlPrecoSubsidiadoPacientePosEstorno = 0,
         vlPrecoVenda = 0, vlrSubsidiadoMSPosEstorno = 0, vlrTotalVendaPosEstorno = 0;
};

struct TConfirmacaoRecebimento {
  std::vector<TMedicamentoDTO> arrMedicamentoDTO;
  QString codigoRetorno, cupomVinculado, mensagemRetorno, nuAutorizacao, statusRecebimento;
};

struct TRetorno {
  QString Resposta;
  QString MensagemErro;
  QString nuAutorizacao;
  QString noPessoa;
  QString coSolicitacaoFarmacia;
  std::optional<TConfirmacaoRecebimento> ConfirmacaoRecebimento;
};

struct TRetornoPre {
  QString Resposta, nuAutorizacao, noPessoa, coSolicitacaoFarmacia;
};

// One authorisation of the search.
struct TItemPesquisa {
  QString coSolicitacaoFarmacia, nuAutorizacao, nuCpf, nuCrm, nuCupomFiscal, sgUfCrm;
};

// Where the service and the station tool are; the installation's settings.
struct TServicoFP {
  QString UrlHomologacao;  // "https://host[:port]" of the test environment
  QString UrlProducao;
  QString Namespace;       // the service's target namespace
  QString CaCertificados;  // authorities to trust instead of the system's; empty: the system's
  QString ProgramaDNA;     // the station tool; empty: "gbasmsb" in PathDNA
  int TempoLimiteMs = 30000;       // one service call
  int TempoLimiteDNAMs = 60000;    // the station tool
  int Tentativas = 11;
  int PausaMs = 1000;              // after every failed attempt
};

inline constexpr const char* kCaminhoServico = "/farmaciapopular-autorizador/services/ServicoSolicitacaoWS";
inline constexpr const char* kServicoParado =
    "999 Serviço Temporariamente Parado... Aguarde alguns instantes e tente novamente. ";

class TPBMFPopular {
public:
  // The station tool's folder starts as "fpopular/" in the program's folder.
  TPBMFPopular();
  TServicoFP Servico;
  TIdentificacao Identificacao;
  TSolicitacoes DadosSolicitacao;
  TRetorno RetornoSolicitacao;
  TRetornoPre RetornoPreSolicitacao;
  std::vector<TMedicamento> MedicamentoSolicitado;
  std::vector<TMedicamentoAut> MedicamentoAutorizado;

  // True whenever it ends without an exception; the outcome is in RetornoSolicitacao.Resposta ("00S"
  // authorised, "01S" in part).
  bool ExecutaPreSolicitacao();
  // Confirms the authorisation the last pre-request left in RetornoSolicitacao for DadosSolicitacao's
  // receipt, then (ConfirmarTerceiraFase) its receipt. A confirmation that got no answer is looked up in
  // the day's authorisations: when the service lists it for this receipt, it was confirmed and the
  // receipt confirmation follows.
  bool ExecutaEfetivacao(bool ConfirmarTerceiraFase, bool ComCarregamentoDeProdutos);
  // True when the service answered; the outcome is in DadosSolicitacao.RetornoStatus ("00E": reversed).
  bool ExecutarEstorno(const QString& nuAutorizacao);
  // The day's authorisations; the answer's mensagemRetorno. Raises when the call fails.
  QString ExecutaPesquisa(std::vector<TItemPesquisa>* Itens = nullptr);

  // The station identity, trimmed; empty when the tool is missing (Resposta says so) or gave nothing.
  QString GeraDNAEstacao(const QString& Pasta, const QString& Cpf, const QString& Cnpj, const QString& Crm,
                         const QString& UfCrm, const QString& DataReceita);
  // The address of the port for the environment chosen.
  QString Endereco() const;

private:
  std::vector<TMedicamentoDTO> Medicamentos; // of the last request
};

} // namespace bv::farmacia
