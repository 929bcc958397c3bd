#pragma once
// Farmácia Popular at the till: the programme's requests (farmaciapopular, produtofarmaciapopular), their
// pre-authorisation at the service, the sale that carries them, the confirmation when that sale is
// finished, the reversal and the deletion of an unauthorised request; and the rules of the five windows
// (list, request, medicine search, price editor, reversal), which the windows only map to their controls.
//
// The authorisation is confirmed at the service only when the sale that carries it is finished
// (ConfirmaAutorizacaoVendaFP): a sale that fails or is given up before leaves the request
// pre-authorised, to be sold again; a confirmed authorisation whose sale is cancelled is reversed
// (EstornaVendaCanceladaFP).
//
// The request, its items and the windows' lines are look-up rows read by member (persistence/bvLinha.h).
#include "persistence/bvEntidade.h"
#include "pharmacy/uClassFPopular.h"
#include "platform/rtl/bvOrdenaLinhas.h"
#include "till/uPDVJanelas.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace bv::farmacia {

struct TSolicitacaoFP final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codfarmaciapopular = 0;
  int Codvendedor = 0;
  QString Nsu, Cliente;
  QDateTime Datapedido;
  double Valordatasus = 0, Valorcliente = 0;
  QString Cpf, Crm, Ufcrm;
  QDate Datareceita;
  int Codcliente = 0;
  QString Descmensagemerro, Inautorizacaosolicitacao;
  bool Autorizadofp = false, Estornado = false;
  QString Descmensagemerroestorno;
};

struct TItemSolicitacaoFP final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codprodutofarmaciapopular = 0, Codproduto = 0;
  QString Codigobarras, Descricao, Unidademedida;
  double Quantidade = 0, Qtdcompml = 0, Qtddiaria = 0, Qtdautorizada = 0, Valorunitario = 0, Valortotal = 0,
         Valorfarmaciapopular = 0, Valorcliente = 0;
  QString Msg;
  bool Autorizado = false;
  QString Statustransacao, Msgestorno;
  // The quantity granted (tablets or millilitres, as the service counts it) in the packages the sale
  // sells, the unit of Quantidade.
  double EmbalagensAutorizadas() const { return Qtdcompml > 0 ? Qtdautorizada * Quantidade / Qtdcompml : 0; }
};

// The installation's settings of the service: arquivo.ini, section "farmaciapopular" ("homologacao" and
// "producao": the base addresses; "namespace"; "ca": the authorities' file; "dnaestacao": the station
// tool; "tempolimite": milliseconds of one call; "tentativas" and "intervalo": the attempts of a call
// and the pause after each failed one, 11 and 1000 ms unless set).
TServicoFP ServicoDaInstalacao();
// The one client component of the run.
TPBMFPopular& PBMFPopular1();

// The request with its items; an empty request (code 0) when there is none.
TSolicitacaoFP LeSolicitacaoFP(int codfarmaciapopular);
std::vector<TItemSolicitacaoFP> ListaItensSolicitacaoFP(int codfarmaciapopular);
// Empty when the service's answer can be sold; otherwise the operator's message with the service's values:
// a quantity granted above the one asked, a ministry's share above the item's price or a negative share of
// the patient.
QString DivisaoImpossivelFP(const std::vector<TItemSolicitacaoFP>& itens, const std::vector<TMedicamentoAut>& resposta);
// Stores the header fields the request window edits (codvendedor, cpf, crm, ufcrm, datareceita, codcliente).
void GravaCabecalhoFP(const TSolicitacaoFP& s);

// --- The request window ---
class TSolicitacaoFPRegras final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFSolicitacaoFP"); }
  TSolicitacaoFP Solicitacao;
  std::vector<TItemSolicitacaoFP> Itens;
  int Atual = -1;
  QString CpfTexto;
  bool CpfHabilitado = true;
  QDateTime UltimaAutorizacao; // the patient's earlier request; invalid: none
  // The medicine being added.
  QString Codigo, Medicamento, Qtd, QtdDia, ValorUnit;
  int CodprodutoLocalizado = 0, QuantidadePorEmbalagem = 0;
  double PrecoFP = 0;
  bool InserirHabilitado = false, PreAutorizarHabilitado = true, VenderHabilitado = false, NsuVisivel = false;
  QString Foco; // the control that gets the focus next, by objectName
  bool Fechar = false; // the sale was started: the window and the list close

  // Enter in "CPF Paciente".
  void EnterCpf();
  // The customer search button.
  void SelecionaClienteFP();
  // Entering "Código / Cód. Barras": the medicine fields emptied, the header stored.
  void EntraCodigo();
  // Leaving it with a text, or the product search (empty text).
  void LocalizaMedicamentoFP(const QString& texto);
  void InsereItemSolicitacaoFP();
  void ExcluiItemSolicitacaoFP();
  void SolicitaAutorizacaoFP();
  void ConfirmaVendaFP();

  void IniciaSolicitacaoFP(const QString& cpf, int codcliente);
  void LimpaMedicamento();
  void RecarregaItens();
  // A valid CPF; otherwise the operator is told ("CPF do Paciente Inválido!").
  static bool CpfPacienteValido(const QString& cpf);
};

// --- The list window ---
class TListaFPRegras final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFListaFP"); }
  enum TExibir { Nenhum = -1, DiaAtual = 0, MesAtual, AnoAtual, Todos };
  TExibir Exibir = DiaAtual;
  QString DataInicial, DataFinal; // the filter fields, "dd/mm/yyyy"
  struct Linha final : bv::TbvEntidade {
    BV_ENTIDADE
    TSolicitacaoFP S; // read on its own
    QString Vendedor;
    int Codvenda = 0;
  };
  std::vector<Linha> Linhas;
  int Atual = -1;
  bool Fechar = false;

  void IniciaLista();
  void EscolheExibir(TExibir e);
  void Filtrar();
  // The first request whose patient (or authorisation) begins with the text, ignoring case.
  void LocalizaCliente(const QString& texto);
  void LocalizaNsu(const QString& texto);
  // A click on a column's title: the rows by that column (the same column again: the other way), the
  // chosen row kept.
  void OrdenaPorColuna(int coluna);
  bv::TOrdemColuna Ordem;
  void Novo();
  void Estornar();
};

// --- The medicine search and its price editor ---
class TLocalizaProdutoFPRegras final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFLocalizaProdutoFP"); }
  QString Texto;
  bool OrdenaPorDescricao = false;
  bool ComEstoque = true;
  struct Linha final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codproduto = 0;
    QString Codigobarra, Descricao, Razaosocial; // Razaosocial: the laboratory's name
    double Quantidade = 0;
    int Quantidadefarmaciapopular = 0;
    double Precofp = 0;
  };
  std::vector<Linha> Linhas;
  int Atual = -1;
  QString codproduto; // the choice, "" when none

  void Pesquisa();
  void Ordena();
  // A click on a column's title, as in the request list.
  void OrdenaPorColuna(int coluna);
  bv::TOrdemColuna Ordem;
  void Confirmar();
  void Cancelar() { codproduto.clear(); }
  // "Alterar Preço Farmácia Popular": the price editor after an administrator's authorisation.
  void AlterarPreco();
};

class TAlterarDadosProdutoFPRegras final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFAlterarDadosProdutoFP"); }
  int Codproduto = 0;
  QString Codigobarra, Descricao;
  QString QtdFarmaciaPopular, PrecoFarmaciaPopular; // as typed
  // Stores both into the product; false with the message when one is not a number.
  bool Confirmar();
};

// --- The reversal window ---
class TEstornoFPRegras final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFEstornoFP"); }
  int Codfarmaciapopular = 0;
  struct Linha final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codproduto = 0;
    QString Codigobarras, Descricao;
    double Quantidade = 0, Qtdautorizada = 0;
    QString Msgestorno, Descmensagemerroestorno;
  };
  std::vector<Linha> Linhas;
  void Abre();
  // True when the service reversed the request.
  bool Estornar();
};

class UFuncoesFP {
public:
  // Ctrl+F at the till.
  static void ChamaListaFP();
  // The data module made when it does not exist yet, then the shop's programme settings read again; a
  // failure here is left without a message.
  static void CriarDMFP();
  static void ChamaSolicitacaoFP();
  static void ChamaEstornoFP(int codfarmaciapopular);
  static void ExcluiSolicitacaoFP(int codfarmaciapopular);
  static int LocalizaClientePorCPF(const QString& cpf);
  // Fills the component's identification for the seller (0: the request's seller is not known).
  static void CarregaIdentificacaoFP(int codvendedor);
  // The reversal of a request at the service and its answer stored; true with "00E".
  static bool EstornaSolicitacaoFP(int codfarmaciapopular, bool exibe = true);
  // At the finishing of a sale that carries a request not yet confirmed: the confirmation and the
  // receipt at the service, their answers stored in the sale. False (with the message) when the service
  // did not confirm: the sale is not finished.
  static bool ConfirmaAutorizacaoVendaFP(int codvenda);
  // A cancelled sale that carried a confirmed request: the request is reversed at the service.
  static void EstornaVendaCanceladaFP(int codvenda);

  static QString FormataCupomVinculadoFP(const QString& texto);
  static QString CompletaZerosEsquerda(const QString& texto, int tamanho);
};

} // namespace bv::farmacia
