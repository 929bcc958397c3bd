/*
 * Carries sales under a medicine subsidy programme from request to reversal: it collects a
 * patient's medicines, asks the service to authorise them, turns the grant into a sale with a
 * payment for the subsidised part, and later confirms or reverses it. The window classes hold the
 * state on screen, and UFuncoesFP holds the steps that need no window. The calls to the service
 * share the component of PBMFPopular1, so its identification and medicine list are filled again
 * before each one. Between the steps the state lives in the farmaciapopular row: its nsu,
 * autorizadofp and estornado decide what may happen next.
 */
#include "pharmacy/UFuncoesFP.h"

#include "pharmacy/uDMFP.h"

#include "entities/company/Controller.Emitente.h"
#include "entities/company/Controller.ModeloSerie.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/DTO.Venda.h"
#include "frame/bvAviso.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesDocumentos.h"
#include "frame/uFuncoesUteis.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/bvLog.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/uPDVInterno.h"

#include <algorithm>
#include <functional>

using bv::Aviso;

namespace bv::farmacia {

const EntityMeta& TSolicitacaoFP::Meta()
{
  // The local static registers the members once, on the first call, and later calls return the
  // same metadata. A new member that belongs in it needs its own prop line.
  static const EntityMeta& m = entity<TSolicitacaoFP>("UFuncoesFP.TSolicitacaoFP")
                                   .prop(BV_MEMBRO(Codfarmaciapopular))
                                   .prop(BV_MEMBRO(Codvendedor))
                                   .prop(BV_MEMBRO(Nsu))
                                   .prop(BV_MEMBRO(Cliente))
                                   .prop(BV_MEMBRO(Datapedido))
                                   .prop(BV_MEMBRO(Valordatasus))
                                   .prop(BV_MEMBRO(Valorcliente))
                                   .prop(BV_MEMBRO(Cpf))
                                   .prop(BV_MEMBRO(Crm))
                                   .prop(BV_MEMBRO(Ufcrm))
                                   .prop(BV_MEMBRO(Datareceita))
                                   .prop(BV_MEMBRO(Codcliente))
                                   .prop(BV_MEMBRO(Descmensagemerro))
                                   .prop(BV_MEMBRO(Inautorizacaosolicitacao))
                                   .prop(BV_MEMBRO(Autorizadofp))
                                   .prop(BV_MEMBRO(Estornado))
                                   .prop(BV_MEMBRO(Descmensagemerroestorno))
                                   .build();
  return m;
}

const EntityMeta& TItemSolicitacaoFP::Meta()
{
  static const EntityMeta& m = entity<TItemSolicitacaoFP>("UFuncoesFP.TItemSolicitacaoFP")
                                   .prop(BV_MEMBRO(Codprodutofarmaciapopular))
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Codigobarras))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Unidademedida))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Qtdcompml))
                                   .prop(BV_MEMBRO(Qtddiaria))
                                   .prop(BV_MEMBRO(Qtdautorizada))
                                   .prop(BV_MEMBRO(Valorunitario))
                                   .prop(BV_MEMBRO(Valortotal))
                                   .prop(BV_MEMBRO(Valorfarmaciapopular))
                                   .prop(BV_MEMBRO(Valorcliente))
                                   .prop(BV_MEMBRO(Msg))
                                   .prop(BV_MEMBRO(Autorizado))
                                   .prop(BV_MEMBRO(Statustransacao))
                                   .prop(BV_MEMBRO(Msgestorno))
                                   .build();
  return m;
}

// The request's own columns are read on their own (TSolicitacaoFP).
const EntityMeta& TListaFPRegras::Linha::Meta()
{
  static const EntityMeta& m = entity<Linha>("UFuncoesFP.TListaFPRegras::Linha")
                                   .prop(BV_MEMBRO(Vendedor))
                                   .prop(BV_MEMBRO(Codvenda))
                                   .build();
  return m;
}

const EntityMeta& TLocalizaProdutoFPRegras::Linha::Meta()
{
  static const EntityMeta& m = entity<Linha>("UFuncoesFP.TLocalizaProdutoFPRegras::Linha")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Codigobarra))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Razaosocial))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Quantidadefarmaciapopular))
                                   .prop(BV_MEMBRO(Precofp))
                                   .build();
  return m;
}

const EntityMeta& TEstornoFPRegras::Linha::Meta()
{
  static const EntityMeta& m = entity<Linha>("UFuncoesFP.TEstornoFPRegras::Linha")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Codigobarras))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Qtdautorizada))
                                   .prop(BV_MEMBRO(Msgestorno))
                                   .prop(BV_MEMBRO(Descmensagemerroestorno))
                                   .build();
  return m;
}

namespace {

// Keeps the first n characters, and a shorter text comes back whole. The callers bind the result
// to a column, so a longer text is cut without a message.
QString Corta(const QString& s, int n)
{
  return s.left(n);
}

// A date field's text "dd/mm/yyyy"; invalid when it is no date.
QDate DataDoTexto(const QString& t)
{
  // An empty field and an impossible day such as 31/02/2024 both give an invalid date, which
  // callers test with isValid.
  return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// The programme's settings of the shop's configuration row (read afresh at every use).
struct TConfiguracaoFP final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Usuario, Senha, Ambiente;
  // ConfirmaVendaFP enters the subsidised part of the sale under this payment method.
  int CodFormaPagamento = 0;
};
const EntityMeta& TConfiguracaoFP::Meta()
{
  static const EntityMeta& m = entity<TConfiguracaoFP>("UFuncoesFP.TConfiguracaoFP")
                                   .prop(BV_MEMBRO(Usuario))
                                   .prop(BV_MEMBRO(Senha))
                                   .prop(BV_MEMBRO(Ambiente))
                                   .prop(BV_MEMBRO(CodFormaPagamento))
                                   .build();
  return m;
}
// Without a configuration row the defaults come back, and SolicitaAutorizacaoFP refuses their
// empty user and password. Ambiente is trimmed because CarregaIdentificacaoFP compares it exactly;
// Senha stays as stored, so blanks in it count.
TConfiguracaoFP ConfiguracaoFP()
{
  bv::db::Query& q = ConsultaFP(&TDMFP::TabConfiguracao);
  q.Open();
  if (q.IsEmpty()) return {};
  auto c = LeLinha<TConfiguracaoFP>(q);
  c.Usuario = c.Usuario.trimmed();
  c.Ambiente = c.Ambiente.trimmed();
  return c;
}

// The seller's login at the programme; empty when the seller is not known.
struct TLoginFP final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Usuariofp, Senhafp;
};
const EntityMeta& TLoginFP::Meta()
{
  static const EntityMeta& m = entity<TLoginFP>("UFuncoesFP.TLoginFP")
                                   .prop(BV_MEMBRO(Usuariofp))
                                   .prop(BV_MEMBRO(Senhafp))
                                   .build();
  return m;
}
// SolicitaAutorizacaoFP relies on the empty login to refuse a seller that has no row, so an
// unknown code needs no separate check.
TLoginFP LoginVendedorFP(int codvendedor)
{
  bv::db::Query& q = ConsultaFP(&TDMFP::QVendedor);
  q.ParamByName(QStringLiteral("cod")).SetAsInteger(codvendedor);
  q.Open();
  if (q.IsEmpty()) return {};
  return LeLinha<TLoginFP>(q);
}

// The medicine found by its code or barcode.
struct TMedicamentoFP final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codproduto = 0;
  QString Codigobarra, Descricao;
  // Tablets or millilitres in one pack. A product with 0 here cannot be requested.
  int Quantidadefarmaciapopular = 0;
  // The programme's price for one pack, not for one tablet; it too must be above 0.
  double Precofp = 0;
};
const EntityMeta& TMedicamentoFP::Meta()
{
  static const EntityMeta& m = entity<TMedicamentoFP>("UFuncoesFP.TMedicamentoFP")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Codigobarra))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Quantidadefarmaciapopular))
                                   .prop(BV_MEMBRO(Precofp))
                                   .build();
  return m;
}

// Keeps the loading notice up for the length of a scope. The destructor takes it down, so an early
// return or an exception cannot leave it on screen. Fim and Abre take it down and put it back
// around a message to the user.
struct TCarregando {
  TCarregando() { TFuncoesUteis::Carregando(TCInicio); }
  ~TCarregando() { Fim(); }
  void Fim()
  {
    // The flag keeps openings and closings in pairs: after an explicit Fim the destructor closes
    // nothing a second time.
    if (aberto_) TFuncoesUteis::Carregando(TCFim);
    aberto_ = false;
  }
  void Abre()
  {
    if (!aberto_) TFuncoesUteis::Carregando(TCInicio);
    aberto_ = true;
  }
  // Starts true because the constructor has already opened the notice.
  bool aberto_ = true;
};

// An invalid date is stored as null, so a missing prescription date does not turn into some
// default day.
void DataHoraOuNulo(bv::db::Query& q, const QString& p, const QDate& d)
{
  if (d.isValid()) q.ParamByName(p).SetAsDateTime(bv::FromQDate(d));
  else q.ParamByName(p).Clear();
}

// The receipt number the sale will carry: its own number once it has one, else the next of the till's
// series, six digits at least.
QString NumeroCupom(int codvenda)
{
  // The pre-authorisation passes 0, as no sale exists yet, and so goes straight to the till's
  // series.
  int numero = codvenda > 0 ? TController_Venda::GetNumeroNF(codvenda, &bv::pdv::Estacao().Conexao()) : 0;
  if (numero <= 0) {
    bv::pdv::Estacao().Caixa(true);
    numero = TController_ModeloSerie::GetNumeroInicioNF(bv::pdv::Estacao().Caixa().Codmodeloserie,
                                                        &bv::pdv::Estacao().Conexao());
  }
  return UFuncoesFP::CompletaZerosEsquerda(QString::number(numero), 6);
}

// Fills the shared component's request data for one request. The assignment of an empty value
// comes first, so no status or message from the previous patient's call stays behind. The medicine
// list and RetornoSolicitacao are not touched, so callers must set what they need of those.
void PreparaComponente(const TSolicitacaoFP& s, const QString& cupom)
{
  auto& c = PBMFPopular1();
  c.DadosSolicitacao = {};
  c.DadosSolicitacao.NumeroCupom = cupom;
  c.DadosSolicitacao.Cpf = SomenteNumeros(s.Cpf);
  c.DadosSolicitacao.Crm = TFuncoesUteis::RemoveMascara(s.Crm).remove(u' ');
  c.DadosSolicitacao.CrmUf = s.Ufcrm;
  // An invalid date is passed on as an invalid QDateTime, not as midnight of some day.
  c.DadosSolicitacao.DataReceita = s.Datareceita.isValid() ? QDateTime(s.Datareceita, QTime(0, 0)) : QDateTime();
  c.DadosSolicitacao.NumSolicitacao = s.Codfarmaciapopular;
}

} // namespace

// Reads the service's addresses and limits from the ini section at each call, so a changed setting
// applies to the next use. A number replaces the default of TServicoFP only when its text is a
// whole number in range: an empty text, "abc" or "0" for tempolimite leaves the default standing.
TServicoFP ServicoDaInstalacao()
{
  const QString secao = QStringLiteral("farmaciapopular");
  TServicoFP s;
  s.UrlHomologacao = TFuncoesUteis::LeIni(secao, QStringLiteral("homologacao")).trimmed();
  s.UrlProducao = TFuncoesUteis::LeIni(secao, QStringLiteral("producao")).trimmed();
  s.Namespace = TFuncoesUteis::LeIni(secao, QStringLiteral("namespace")).trimmed();
  s.CaCertificados = TFuncoesUteis::LeIni(secao, QStringLiteral("ca")).trimmed();
  s.ProgramaDNA = TFuncoesUteis::LeIni(secao, QStringLiteral("dnaestacao")).trimmed();
  bool ok = false;
  const int limite = TFuncoesUteis::LeIni(secao, QStringLiteral("tempolimite")).trimmed().toInt(&ok);
  if (ok && limite > 0) s.TempoLimiteMs = limite;
  const int tentativas = TFuncoesUteis::LeIni(secao, QStringLiteral("tentativas")).trimmed().toInt(&ok);
  if (ok && tentativas > 0) s.Tentativas = tentativas;
  const int intervalo = TFuncoesUteis::LeIni(secao, QStringLiteral("intervalo")).trimmed().toInt(&ok);
  // Zero is accepted here, unlike for the two limits above, so the pause can be switched off.
  if (ok && intervalo >= 0) s.PausaMs = intervalo;
  return s;
}

// One component serves the whole program and is built on first use. What a call leaves in it is
// still there at the next one, and ConfirmaAutorizacaoVendaFP and EstornaSolicitacaoFP refill it
// from the database instead of counting on an earlier pre-authorisation.
TPBMFPopular& PBMFPopular1()
{
  static TPBMFPopular componente;
  return componente;
}

// A code without a row gives a default request, not an error. Callers recognise it by a
// Codfarmaciapopular of 0 or an empty Nsu.
TSolicitacaoFP LeSolicitacaoFP(int codfarmaciapopular)
{
  bv::db::Query& q = ConsultaFP(&TDMFP::TabFP);
  q.ParamByName(QStringLiteral("cod")).SetAsInteger(codfarmaciapopular);
  q.Open();
  return q.IsEmpty() ? TSolicitacaoFP{} : LeLinha<TSolicitacaoFP>(q);
}

// Reads the items from the database at each call, so the result reflects what is stored and not
// what a window holds. A code of 0, as in a window whose request has not begun, gives an empty
// list without a query.
std::vector<TItemSolicitacaoFP> ListaItensSolicitacaoFP(int codfarmaciapopular)
{
  if (codfarmaciapopular <= 0) return {};
  bv::db::Query& q = ConsultaFP(&TDMFP::QListaProdutosSolicitacao);
  q.ParamByName(QStringLiteral("cod")).SetAsInteger(codfarmaciapopular);
  q.Open();
  return LeLinhas<TItemSolicitacaoFP>(q);
}

// Writes the part of the request that is entered at the till. The service's answer (nsu,
// autorizadofp and the messages) is left out, so saving the header again cannot wipe it. Before a
// request exists this does nothing, which lets EntraCodigo call it at any time.
void GravaCabecalhoFP(const TSolicitacaoFP& s)
{
  if (s.Codfarmaciapopular <= 0) return;
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("update farmaciapopular set codvendedor = :codvendedor, cpf = :cpf, crm = :crm, "
                          "ufcrm = :ufcrm, datareceita = :datareceita, codcliente = :codcliente, cliente = :cliente "
                          "where codfarmaciapopular = :cod"));
  // A code of 0 means no seller and is bound as null, and the customer below is treated the same
  // way.
  if (s.Codvendedor > 0) q.ParamByName(QStringLiteral("codvendedor")).SetAsInteger(s.Codvendedor);
  else q.ParamByName(QStringLiteral("codvendedor")).Clear();
  q.ParamByName(QStringLiteral("cpf")).SetAsString(Corta(s.Cpf, 18));
  q.ParamByName(QStringLiteral("crm")).SetAsString(Corta(s.Crm, 10));
  q.ParamByName(QStringLiteral("ufcrm")).SetAsString(Corta(s.Ufcrm, 2));
  DataHoraOuNulo(q, QStringLiteral("datareceita"), s.Datareceita);
  if (s.Codcliente > 0) q.ParamByName(QStringLiteral("codcliente")).SetAsInteger(s.Codcliente);
  else q.ParamByName(QStringLiteral("codcliente")).Clear();
  q.ParamByName(QStringLiteral("cliente")).SetAsString(Corta(s.Cliente, 65));
  q.ParamByName(QStringLiteral("cod")).SetAsInteger(s.Codfarmaciapopular);
  q.ExecSQL();
}

// ---------------------------------------------------------------------------------------------------
// Request window

void TSolicitacaoFPRegras::LimpaMedicamento()
{
  Codigo.clear();
  Medicamento.clear();
  Qtd.clear();
  QtdDia.clear();
  ValorUnit.clear();
  // The product found must go together with the texts: InsereItemSolicitacaoFP adds nothing while
  // CodprodutoLocalizado is 0, so a cleared form cannot add the previous medicine again.
  CodprodutoLocalizado = QuantidadePorEmbalagem = 0;
  PrecoFP = 0;
  InserirHabilitado = false;
}

// Reloads the items and keeps the selection inside the new list. When the last of three items is
// deleted, Atual goes from 2 to 1. An empty list gives -1, and the next reload that finds items
// selects the first.
void TSolicitacaoFPRegras::RecarregaItens()
{
  Itens = ListaItensSolicitacaoFP(Solicitacao.Codfarmaciapopular);
  if (Atual >= int(Itens.size())) Atual = int(Itens.size()) - 1;
  if (Atual < 0 && !Itens.empty()) Atual = 0;
}

// Starts the request for a typed CPF and then locks the field, so the patient cannot be changed
// under a request that already exists. The formatted text replaces the typed one before the check,
// so it is also the form that is searched for and stored.
void TSolicitacaoFPRegras::EnterCpf()
{
  if (CpfTexto.trimmed().isEmpty()) return;
  CpfTexto = FormataCPFCNPJ(CpfTexto);
  // The service authorises a person: nothing starts for a document that is no valid CPF.
  if (CpfTexto.isEmpty() || !CpfPacienteValido(CpfTexto)) {
    Foco = QStringLiteral("edtCPF");
    return;
  }
  // The 0 says that no customer was picked, which leaves it to IniciaSolicitacaoFP to find one.
  IniciaSolicitacaoFP(CpfTexto, 0);
  CpfHabilitado = false;
}

// Tells the user itself when the CPF is invalid, so callers only have to return.
bool TSolicitacaoFPRegras::CpfPacienteValido(const QString& cpf)
{
  if (ValidaCPF(cpf)) return true;
  Aviso(QStringLiteral("CPF do Paciente Inválido!"));
  return false;
}

void TSolicitacaoFPRegras::SelecionaClienteFP()
{
  const int cod = TFuncoesUteis::SelecionaCliente();
  if (cod <= 0) return;
  bv::db::Query& q = ConsultaFP(&TDMFP::QDadosCliente);
  q.ParamByName(QStringLiteral("cod")).SetAsInteger(cod);
  q.Open();
  // A customer without a document ends the choice with no message; one whose document fails the
  // CPF check below gets the warning.
  if (q.IsEmpty() || q.FieldByName(QStringLiteral("cnpjcpf")).AsString().trimmed().isEmpty()) return;
  if (!CpfPacienteValido(q.FieldByName(QStringLiteral("cnpjcpf")).AsString())) return;
  CpfTexto = q.FieldByName(QStringLiteral("cnpjcpf")).AsString().trimmed();
  IniciaSolicitacaoFP(CpfTexto, cod);
  CpfHabilitado = false;
}

// Creates the request row and carries over what the patient's previous request held. The customer
// is settled before the transaction opens, because that may ask the user a question or open a
// registration, and a transaction should not wait for a person.
void TSolicitacaoFPRegras::IniciaSolicitacaoFP(const QString& cpf, int codcliente)
{
  // The patient's last request: its customer, prescription and medicines are carried over.
  TSolicitacaoFP anterior;
  {
    bv::db::Query& q = ConsultaFP(&TDMFP::QLocalizaUltimaSolicitacao);
    q.ParamByName(QStringLiteral("cpf")).SetAsString(cpf);
    q.Open();
    if (!q.IsEmpty()) anterior = LeLinha<TSolicitacaoFP>(q);
  }
  // A previous request decides the customer, even over codcliente. If that leaves none, the CPF is
  // searched for, and only when this fails too is the user asked to register somebody. Answering
  // no leaves 0, and the request goes on without a customer.
  int codigo = anterior.Codfarmaciapopular > 0 ? anterior.Codcliente : codcliente;
  if (codigo <= 0) {
    codigo = UFuncoesFP::LocalizaClientePorCPF(cpf);
    if (codigo <= 0 && TFuncoesUteis::ExibeMensagem(QStringLiteral("Cliente não cadastrado, deseja cadastrá-lo?"),
                                                     TASimNao))
      codigo = TFuncoesUteis::CadastraClienteRapido(QString(), cpf);
  }
  // The new row, its header and the copied medicines belong together, so they are written in one
  // transaction.
  bv::EmTransacao(&bv::pdv::Estacao().Conexao(), [&] {
    bv::db::Query q(&bv::pdv::Estacao().Conexao());
    // The row is inserted with the table's own defaults, and its code comes back from the same
    // statement. Reading it again afterwards brings those defaults into Solicitacao before the
    // patient's data is laid over them.
    q.SetSQL(QStringLiteral("insert into farmaciapopular default values returning codfarmaciapopular"));
    q.Open();
    Solicitacao = LeSolicitacaoFP(q.Fields(0).AsInteger());
    Solicitacao.Cpf = cpf;
    Solicitacao.Codcliente = codigo > 0 ? codigo : 0;
    if (anterior.Codfarmaciapopular > 0) {
      Solicitacao.Cliente = anterior.Cliente;
      Solicitacao.Crm = anterior.Crm;
      Solicitacao.Ufcrm = anterior.Ufcrm;
      Solicitacao.Datareceita = anterior.Datareceita;
      // The earlier request's date is kept in the window only; the new row keeps the date it was
      // created with.
      UltimaAutorizacao = anterior.Datapedido;
    }
    GravaCabecalhoFP(Solicitacao);
    if (anterior.Codfarmaciapopular > 0) {
      bv::db::Query& c = ConsultaFP(&TDMFP::QLocalizaUltSolicProdutos);
      c.ParamByName(QStringLiteral("novo")).SetAsInteger(Solicitacao.Codfarmaciapopular);
      c.ParamByName(QStringLiteral("anterior")).SetAsInteger(anterior.Codfarmaciapopular);
      c.ExecSQL();
    }
  });
  Foco = QStringLiteral("edtCRM");
  RecarregaItens();
}

// Drops the medicine in hand so that the next one starts from empty fields, and saves the header
// typed so far, which then survives even if no authorisation is asked for.
void TSolicitacaoFPRegras::EntraCodigo()
{
  LimpaMedicamento();
  GravaCabecalhoFP(Solicitacao);
}

// Takes a typed text to one product ready to be added. A whole number is looked up directly as a
// product code or barcode. Anything else, the empty text included, opens the search window, whose
// result is a product code that then goes through the same lookup.
void TSolicitacaoFPRegras::LocalizaMedicamentoFP(const QString& texto)
{
  QString t = texto.trimmed();
  bool inteiro = false;
  // Only the success flag matters. It takes 64 bits, because a barcode of 13 digits does not fit
  // an int and would be sent to the search window.
  t.toLongLong(&inteiro);
  if (t.isEmpty() || !inteiro) {
    TLocalizaProdutoFPRegras busca;
    busca.Texto = t;
    t.clear();
    // A search closed without a choice leaves t empty and ends as not found below.
    if (MostraJanelaPDV(busca)) t = busca.codproduto;
  }
  // Returns nothing, like the method itself, so the warning, the clearing and the exit fit in one
  // return statement.
  auto naoConfigurado = [&](const QString& m) {
    Aviso(m);
    LimpaMedicamento();
    Foco = QStringLiteral("edtCodigo");
  };
  if (t.isEmpty()) return naoConfigurado(QStringLiteral("Produto não Localizado"));
  bv::db::Query& q = ConsultaFP(&TDMFP::QLocalizaProduto);
  q.ParamByName(QStringLiteral("codigo")).SetAsString(t);
  q.Open();
  if (q.IsEmpty()) return;
  const auto m = LeLinha<TMedicamentoFP>(q);
  // All three are needed later: the barcode identifies the medicine to the service, the pack
  // quantity turns packs into tablets or millilitres, and the price makes the total.
  if (m.Codigobarra.trimmed().isEmpty() || !(m.Quantidadefarmaciapopular > 0) || !(m.Precofp > 0))
    return naoConfigurado(QStringLiteral("Produto não Configurado Para Venda em Farmácia Popular"));
  CodprodutoLocalizado = m.Codproduto;
  QuantidadePorEmbalagem = m.Quantidadefarmaciapopular;
  PrecoFP = m.Precofp;
  Medicamento = m.Descricao;
  Qtd = QStringLiteral("1");
  // The daily dose gets no default, so InsereItemSolicitacaoFP insists that it is typed.
  QtdDia.clear();
  ValorUnit = bv::FormatFloat(QStringLiteral("0.00"), PrecoFP);
  // The typed text may have been a product code. Codigo is stored as the item's barcode, so the
  // product's own barcode takes its place.
  Codigo = m.Codigobarra.trimmed();
  InserirHabilitado = true;
  Foco = QStringLiteral("edtQtd");
}

void TSolicitacaoFPRegras::InsereItemSolicitacaoFP()
{
  if (Qtd.trimmed().isEmpty()) {
    Aviso(QStringLiteral("Informe a Quantidade!"));
    Foco = QStringLiteral("edtQtd");
    return;
  }
  if (QtdDia.trimmed().isEmpty()) {
    Aviso(QStringLiteral("Informe a Quantidade de Comp /ML dia!"));
    Foco = QStringLiteral("edtQtdDia");
    return;
  }
  // Text that is no number becomes 0 and is refused along with zero and negative amounts.
  const double qtd = bv::StrToFloatDef(Qtd.trimmed(), 0);
  const double dia = bv::StrToFloatDef(QtdDia.trimmed(), 0);
  if (!(qtd > 0) || !(dia > 0)) {
    Aviso(QStringLiteral("Informe Uma Quantidade Válida"));
    // Puts the cursor in the first of the two fields that is wrong.
    Foco = qtd > 0 ? QStringLiteral("edtQtdDia") : QStringLiteral("edtQtd");
    return;
  }
  // Without a request or a product found there is nothing to attach the item to.
  if (Solicitacao.Codfarmaciapopular <= 0 || CodprodutoLocalizado <= 0) return;
  bv::db::Query& q = ConsultaFP(&TDMFP::TabProdutosFP);
  q.ParamByName(QStringLiteral("cod")).SetAsInteger(Solicitacao.Codfarmaciapopular);
  q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(CodprodutoLocalizado);
  q.ParamByName(QStringLiteral("codigobarras")).SetAsString(Corta(Codigo, 14));
  q.ParamByName(QStringLiteral("quantidade")).SetAsFloat(qtd);
  // The item keeps both measures: 2 packs of 30 tablets at 12.50 give quantidade 2, qtdcompml 60
  // and valortotal 25.00.
  q.ParamByName(QStringLiteral("qtdcompml")).SetAsFloat(qtd * QuantidadePorEmbalagem);
  q.ParamByName(QStringLiteral("qtddiaria")).SetAsFloat(dia);
  q.ParamByName(QStringLiteral("valorunitario")).SetAsFloat(PrecoFP);
  q.ParamByName(QStringLiteral("valortotal")).SetAsFloat(qtd * PrecoFP);
  q.ExecSQL();
  LimpaMedicamento();
  RecarregaItens();
  Foco = QStringLiteral("edtCodigo");
}

void TSolicitacaoFPRegras::ExcluiItemSolicitacaoFP()
{
  if (Atual < 0 || size_t(Atual) >= Itens.size()) return;
  // This refers into Itens, so it must not be used once RecarregaItens has replaced the list.
  const auto& i = Itens[size_t(Atual)];
  // A granted item has to stay, because a reversal sends back the granted quantity of the stored
  // items.
  if (i.Autorizado) {
    Aviso(QStringLiteral("Medicamento Já Autorizado, Impossível Excluir!"));
    return;
  }
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("delete from produtofarmaciapopular where codprodutofarmaciapopular = :cod"));
  q.ParamByName(QStringLiteral("cod")).SetAsInteger(i.Codprodutofarmaciapopular);
  q.ExecSQL();
  RecarregaItens();
}

// Compares the service's answer with the request, item by item, and returns one line for each
// breach, or an empty text when the split can be sold. Take 60 tablets at 25.00 in all: 60 granted
// with 20.00 subsidised leaves the patient 5.00 and passes. With 26.00 subsidised there are two
// lines, one for a subsidy above the price and one for a patient's share of -1.00.
QString DivisaoImpossivelFP(const std::vector<TItemSolicitacaoFP>& itens, const std::vector<TMedicamentoAut>& resposta)
{
  QStringList erros;
  const auto valor = [](double v) { return bv::FormatFloat(QStringLiteral("#,##0.00"), v); };
  const auto qtd = [](double v) { return bv::FormatFloat(QStringLiteral("0.###"), v); };
  for (const auto& m : resposta) {
    // Items are matched by barcode. If the request holds the same barcode twice, the first item is
    // the one compared.
    const auto it = std::find_if(itens.begin(), itens.end(),
                                 [&](const TItemSolicitacaoFP& i) { return i.Codigobarras == m.coCodigoBarra; });
    if (it == itens.end()) continue;
    const QString item = it->Descricao + QStringLiteral(" (") + m.coCodigoBarra + QStringLiteral("): ");
    // Both quantities in tablets or millilitres: what was asked for the prescription and what was granted.
    if (bv::RoundABNT(m.qtAutorizada, 4) > bv::RoundABNT(it->Qtdcompml, 4))
      erros << item + QStringLiteral("Quantidade Autorizada %1 Comp/ML Acima da Prescrita %2 Comp/ML")
                          .arg(qtd(m.qtAutorizada), qtd(it->Qtdcompml));
    // Both amounts are rounded to cents first, so a binary remainder, as when 3 times 0.1 gives
    // 0.30000000000000004, does not count as a breach.
    if (bv::RoundABNT(m.vlPrecoSubsidiadoMS, 2) > bv::RoundABNT(it->Valortotal, 2))
      erros << item + QStringLiteral("Valor MS %1 Acima do Preço %2").arg(valor(m.vlPrecoSubsidiadoMS),
                                                                       valor(it->Valortotal));
    // The patient's share is worked out here in the same way as it is stored later. The service's
    // own figure is only checked for being negative and quoted in the message.
    const double paciente = bv::RoundABNT(it->Valortotal - m.vlPrecoSubsidiadoMS, 2);
    if (m.vlPrecoSubsidiadoMS < 0 || paciente < 0 || m.vlPrecoSubsidiadoPaciente < 0)
      erros << item + QStringLiteral("Valor do Paciente %1 Negativo (Informado %2, MS %3)")
                          .arg(valor(paciente), valor(m.vlPrecoSubsidiadoPaciente), valor(m.vlPrecoSubsidiadoMS));
  }
  if (erros.isEmpty()) return QString();
  return QStringLiteral("Autorização da Farmácia Popular Inválida, Venda Não Permitida!\n") +
         erros.join(QLatin1Char('\n'));
}

// Takes a request through its checks, the call to the service and the storing of the answer. The
// header is saved before the checks, so what was typed is kept when one of them fails. After the
// call the outcome is one of three: authorised, refused by the service, or authorised with a split
// that cannot be sold, which the till refuses itself.
void TSolicitacaoFPRegras::SolicitaAutorizacaoFP()
{
  if (Itens.empty()) {
    Aviso(QStringLiteral("Solicitação sem Medicamentos, Insira ao menos um Medicamento Para Continuar"));
    return;
  }
  GravaCabecalhoFP(Solicitacao);
  // A reference to the window's own request: a valid seller set below stays in it, so a second
  // attempt does not ask again.
  auto& s = Solicitacao;
  if (s.Cpf.trimmed().isEmpty()) return Aviso(QStringLiteral("Informe o CPF do Paciente!"));
  if (!CpfPacienteValido(s.Cpf)) return;
  if (s.Crm.trimmed().isEmpty()) return Aviso(QStringLiteral("Informe o CRM do Prescritor!"));
  if (s.Ufcrm.trimmed().isEmpty()) return Aviso(QStringLiteral("Informe a UF CRM do Prescritor!"));
  if (!s.Datareceita.isValid()) return Aviso(QStringLiteral("Informe a Data da Receita!"));

  int codvendedor = s.Codvendedor >= 1 ? s.Codvendedor : PDV::SelecionaVendedor();
  bool vendedorValido = false;
  if (codvendedor >= 1) {
    const TLoginFP login = LoginVendedorFP(codvendedor);
    // A seller counts only with a login and a password at the programme, since the service is
    // given both.
    vendedorValido = !login.Usuariofp.trimmed().isEmpty() && !login.Senhafp.isEmpty();
  }
  // A rejected seller is stored as none, so the next attempt asks for one instead of taking the
  // same code again.
  s.Codvendedor = vendedorValido ? codvendedor : 0;
  GravaCabecalhoFP(s);
  if (!vendedorValido) return Aviso(QStringLiteral("Vendedor Inválido! Tente Novamente."));
  // The stored items are checked as well as the window's list, because the stored ones are what is
  // sent.
  if (ListaItensSolicitacaoFP(s.Codfarmaciapopular).empty())
    return Aviso(QStringLiteral("Solicitação sem Medicamentos, Favor Informar os Medicamentos para Continuar!"));
  if (ConfiguracaoFP().Usuario.isEmpty() || ConfiguracaoFP().Senha.isEmpty())
    return Aviso(QStringLiteral("Usuário e/ou Senha para Farmácia Popular Inválidos, Verifique a Configuração e "
                                "Tente Novamente!"));

  // Comes after the choice of seller, because the identification carries that seller's login.
  UFuncoesFP::CarregaIdentificacaoFP(s.Codvendedor);
  TCarregando carregando;
  auto& c = PBMFPopular1();
  PreparaComponente(s, NumeroCupom(0));
  // The component still holds the medicines of its last use.
  c.MedicamentoSolicitado.clear();
  for (const auto& i : ListaItensSolicitacaoFP(s.Codfarmaciapopular)) {
    TMedicamento m;
    m.coCodigoBarra = i.Codigobarras;
    // The requested quantity goes out in tablets or millilitres, not in packs, and qtPrescrita
    // carries the daily dose. The price below is that of one pack.
    m.qtSolicitada = i.Qtdcompml;
    m.qtPrescrita = i.Qtddiaria;
    m.QtdApresentacao = 0;
    m.vlPrecoVenda = i.Valorunitario;
    c.MedicamentoSolicitado.push_back(m);
  }
  TFuncoesUteis::TextoCarregando(QStringLiteral("Enviando Solicitação"));
  c.ExecutaPreSolicitacao();
  const QString resposta = c.RetornoSolicitacao.Resposta;
  // Only the start of the reply is compared, so any text after the code makes no difference.
  bool autorizado = resposta.startsWith(QLatin1String("00S")) || resposta.startsWith(QLatin1String("01S"));
  // An authorisation whose split cannot be sold is refused here, whatever the service said.
  const QString impossivel = autorizado ? DivisaoImpossivelFP(ListaItensSolicitacaoFP(s.Codfarmaciapopular),
                                                              c.MedicamentoAutorizado)
                                        : QString();
  if (!impossivel.isEmpty()) {
    autorizado = false;
    // The number of the refused authorisation is not stored in the request, whose nsu is written
    // empty below, so the log entry keeps it.
    bv::LogErro(QStringLiteral("UFuncoesFP.SolicitaAutorizacaoFP"), QStringLiteral("Solicitação %1, autorização %2: %3")
                                                               .arg(s.Codfarmaciapopular)
                                                               .arg(c.RetornoSolicitacao.nuAutorizacao, impossivel));
    // The notice comes down while the message waits for the user and goes up again for the
    // database work.
    carregando.Fim();
    Aviso(impossivel);
    carregando.Abre();
  } else if (!autorizado) {
    carregando.Fim();
    Aviso(resposta);
    carregando.Abre();
  }
  // The request and its items are updated in one transaction, so a request is not marked
  // authorised while its items still lack their granted quantities.
  bv::EmTransacao(&bv::pdv::Estacao().Conexao(), [&] {
    bv::db::Query q(&bv::pdv::Estacao().Conexao());
    q.SetSQL(QStringLiteral("update farmaciapopular set cliente = :cliente, nsu = :nsu, descmensagemerro = :erro, "
                            "inautorizacaosolicitacao = :resposta, autorizadofp = :autorizado "
                            "where codfarmaciapopular = :cod"));
    // The name in the service's answer replaces the one typed at the till.
    q.ParamByName(QStringLiteral("cliente")).SetAsString(Corta(c.RetornoSolicitacao.noPessoa, 65));
    // Refused by the till, the request stays open to be asked again.
    q.ParamByName(QStringLiteral("nsu")).SetAsString(
        impossivel.isEmpty() ? Corta(c.RetornoSolicitacao.nuAutorizacao, 20) : QString());
    q.ParamByName(QStringLiteral("erro"))
        .SetAsString(Corta(impossivel.isEmpty() ? c.RetornoSolicitacao.MensagemErro : impossivel, 200));
    // The reply is stored as the service gave it, even when the till has refused the
    // authorisation.
    q.ParamByName(QStringLiteral("resposta")).SetAsString(Corta(resposta, 50));
    q.ParamByName(QStringLiteral("autorizado")).SetAsBoolean(autorizado);
    q.ParamByName(QStringLiteral("cod")).SetAsInteger(s.Codfarmaciapopular);
    q.ExecSQL();
    // Leaves only the transaction body: the items keep what they had, and the method goes on to
    // reload the request.
    if (!impossivel.isEmpty()) return;
    const auto itens = ListaItensSolicitacaoFP(s.Codfarmaciapopular);
    for (const auto& m : c.MedicamentoAutorizado) {
      const auto it = std::find_if(itens.begin(), itens.end(),
                                   [&](const TItemSolicitacaoFP& i) { return i.Codigobarras == m.coCodigoBarra; });
      // An answer for a barcode that is not in the request changes nothing.
      if (it == itens.end()) continue;
      bv::db::Query u(&bv::pdv::Estacao().Conexao());
      u.SetSQL(QStringLiteral("update produtofarmaciapopular set qtdautorizada = :qtd, valorfarmaciapopular = :ms, "
                              "valorcliente = :cliente, msg = :msg, nsu = :nsu, statustransacao = :status, "
                              "autorizado = :autorizado where codprodutofarmaciapopular = :cod"));
      u.ParamByName(QStringLiteral("qtd")).SetAsFloat(m.qtAutorizada);
      u.ParamByName(QStringLiteral("ms")).SetAsFloat(m.vlPrecoSubsidiadoMS);
      // For an authorised answer DivisaoImpossivelFP has already ruled out a negative share for
      // this item.
      u.ParamByName(QStringLiteral("cliente")).SetAsFloat(bv::RoundABNT(it->Valortotal - m.vlPrecoSubsidiadoMS, 2));
      u.ParamByName(QStringLiteral("msg")).SetAsString(Corta(m.inAutorizacaoMedicamento, 400));
      u.ParamByName(QStringLiteral("nsu")).SetAsString(Corta(c.RetornoSolicitacao.nuAutorizacao, 20));
      u.ParamByName(QStringLiteral("status")).SetAsString(Corta(m.statusTransacao, 100));
      // The grant is judged item by item: one that was granted nothing is stored as not authorised
      // even when the request as a whole is.
      u.ParamByName(QStringLiteral("autorizado")).SetAsBoolean(m.qtAutorizada > 0);
      u.ParamByName(QStringLiteral("cod")).SetAsInteger(it->Codprodutofarmaciapopular);
      u.ExecSQL();
    }
  });
  // s refers to Solicitacao, so from here on it shows the row as stored. Its code is read before
  // the assignment replaces it.
  Solicitacao = LeSolicitacaoFP(s.Codfarmaciapopular);
  RecarregaItens();
  carregando.Fim();
  // Only a grant that can be sold moves the window from asking to selling. In the other cases the
  // buttons stay as they were.
  if (autorizado) {
    NsuVisivel = true;
    PreAutorizarHabilitado = false;
    VenderHabilitado = true;
  }
}

// Turns an authorised request into an open sale: the items are registered, the sale is linked to
// the request, and the subsidised total goes in as a payment. The order matters, since the items
// and the payment need the sale's code. A failure on the way returns with the window still open
// and leaves what was already entered in the sale.
void TSolicitacaoFPRegras::ConfirmaVendaFP()
{
  const auto s = LeSolicitacaoFP(Solicitacao.Codfarmaciapopular);
  // The stored row decides, not the window's buttons, so a request without a grant cannot be sold
  // from here.
  if (!s.Autorizadofp || s.Nsu.isEmpty()) return;
  const int codvenda = PDV::IniciaVenda(QString(), s.Codvendedor);
  if (codvenda <= 0) return;
  RecarregaItens();
  for (const auto& i : Itens) {
    // The sale is made in packs at the programme's price per pack; the tablets or millilitres
    // matter only to the service.
    if (!PDV::RegistraProduto(i.Codproduto, i.Quantidade, i.Valorunitario, 0, 0, i.Codigobarras, QString(), true, 0)) {
      // The request stays pre-authorised; what was registered stays in the open sale.
      Aviso(QStringLiteral("Medicamento ") + i.Descricao + QStringLiteral(" Não Registrado na Venda!"));
      return;
    }
  }
  double totalMS = 0;
  bv::EmTransacao(&bv::pdv::Estacao().Conexao(), [&] {
    // The sale is read only now, after its products are registered, so the save starts from its
    // current state.
    auto venda = TController_Venda::GetVenda(codvenda, &bv::pdv::Estacao().Conexao());
    // ConfirmaAutorizacaoVendaFP and EstornaVendaCanceladaFP follow this code back to the request.
    // A sale without it is left alone by both.
    venda->Codfarmaciapopular = s.Codfarmaciapopular;
    venda->Nuautorizacao = s.Nsu;
    if (!s.Nsu.isEmpty())
      venda->Informacaocomplementaradicional = QStringLiteral("Farmácia Popular Autorização : ") + s.Nsu;
    if (s.Codcliente > 0) venda->Codcliente = s.Codcliente;
    if (s.Codvendedor > 0) venda->Codvendedor = s.Codvendedor;
    TController_Venda::SalvaVenda(*venda, &bv::pdv::Estacao().Conexao());
    bv::db::Query& t = ConsultaFP(&TDMFP::QTotalFarmaciapopular);
    t.ParamByName(QStringLiteral("cod")).SetAsInteger(s.Codfarmaciapopular);
    t.Open();
    totalMS = t.Fields(0).AsFloat();
  });
  // With no subsidy there is no payment to enter. The insertion runs after the transaction has
  // ended, so a failure here does not undo the link between sale and request.
  if (totalMS > 0) {
    const int forma = ConfiguracaoFP().CodFormaPagamento;
    if (TFuncoesPagamentoPDV::InserePagamento(codvenda, forma, bv::RoundABNT(totalMS, 2)) <= 0) {
      Aviso(QStringLiteral("Pagamento do MS Não Registrado, Verifique a Forma de Pagamento da Farmácia Popular!"));
      return;
    }
  }
  PDV::AtualizaVendaAberta();
  // TListaFPRegras::Novo passes this flag on, so the list behind this window closes too.
  Fechar = true;
  Aviso(QStringLiteral("Venda Autorizada!"));
}

// ---------------------------------------------------------------------------------------------------
// List window

void TListaFPRegras::IniciaLista()
{
  QDate d1, d2;
  const QDate hoje = QDate::currentDate();
  switch (Exibir) {
  case DiaAtual:
    d1 = d2 = hoje;
    break;
  case MesAtual:
    d1 = QDate(hoje.year(), hoje.month(), 1);
    // The first of the next month less one day is the end of a month of any length: February 2024
    // goes from 01/02 to 01/03 and back to 29/02.
    d2 = d1.addMonths(1).addDays(-1);
    break;
  case AnoAtual:
    d1 = QDate(hoje.year(), 1, 1);
    d2 = QDate(hoje.year(), 12, 31);
    break;
  case Todos:
    break;
  // Nenhum stands for the dates typed in the window, not for an empty list.
  case Nenhum:
    d1 = DataDoTexto(DataInicial);
    d2 = DataDoTexto(DataFinal);
    break;
  }
  bv::db::Query& q = ConsultaFP(&TDMFP::QListaFP);
  // The days' bounds, bound as timestamps: from 00:00:01 of the first to 23:59:59 of the last.
  if (d1.isValid() && d2.isValid()) {
    q.ParamByName(QStringLiteral("d1")).SetAsDateTime(bv::FromQDateTime(QDateTime(d1, QTime(0, 0, 1))));
    q.ParamByName(QStringLiteral("d2")).SetAsDateTime(bv::FromQDateTime(QDateTime(d2, QTime(23, 59, 59))));
  } else {
    // The period needs both ends: with only one valid date neither is applied.
    q.ParamByName(QStringLiteral("d1")).Clear();
    q.ParamByName(QStringLiteral("d2")).Clear();
  }
  q.Open();
  Linhas.clear();
  for (q.First(); !q.Eof(); q.Next()) {
    // The same record is read twice, once for the columns of the list alone and once for the
    // request kept in S.
    Linha& l = Linhas.emplace_back(LeLinha<Linha>(q));
    l.S = LeLinha<TSolicitacaoFP>(q);
  }
  // Selects the last row, or -1 when the list is empty.
  Atual = int(Linhas.size()) - 1;
}

// The typed dates are cleared, so the window does not show a period other than the one in force.
void TListaFPRegras::EscolheExibir(TExibir e)
{
  Exibir = e;
  DataInicial.clear();
  DataFinal.clear();
  IniciaLista();
}

void TListaFPRegras::Filtrar()
{
  // Both dates must be valid to count. With 01/02/2024 in one field and nothing in the other, the
  // list falls back to today.
  Exibir = DataDoTexto(DataInicial).isValid() && DataDoTexto(DataFinal).isValid() ? Nenhum : DiaAtual;
  IniciaLista();
}

// Selects the first row whose customer's name begins with the text, whatever the case. Without a
// match the selection stays where it was.
void TListaFPRegras::LocalizaCliente(const QString& texto)
{
  if (texto.isEmpty()) return;
  for (size_t i = 0; i < Linhas.size(); ++i)
    if (Linhas[i].S.Cliente.startsWith(texto, Qt::CaseInsensitive)) {
      Atual = int(i);
      return;
    }
}

// Compares the digits alone on both sides and from the start, so "12.34" finds the first number
// beginning with 1234.
void TListaFPRegras::LocalizaNsu(const QString& texto)
{
  // The mask's dots and blanks are no part of the number the service gave.
  const auto digitos = [](const QString& s) {
    QString d;
    for (const QChar c : s)
      if (c >= u'0' && c <= u'9') d += c;
    return d;
  };
  const QString t = digitos(texto);
  // Every number starts with the empty text, so without this line a search with no digits would
  // jump to the first row.
  if (t.isEmpty()) return;
  for (size_t i = 0; i < Linhas.size(); ++i)
    if (digitos(Linhas[i].S.Nsu).startsWith(t)) {
      Atual = int(i);
      return;
    }
}


void TListaFPRegras::OrdenaPorColuna(int coluna)
{
  Ordem.Clica(coluna);
  // Each column is handed over in its own type, so dates and amounts are compared as values and
  // not as text. The case numbers must follow the window's column order.
  bv::OrdenaLinhas<Linha>(Linhas, Atual, Ordem, [](const Linha& l, int c) -> QVariant {
    switch (c) {
    case 0: return l.S.Datapedido;
    case 1: return l.S.Nsu;
    case 2: return l.S.Cpf;
    case 3: return l.S.Cliente;
    case 4: return l.S.Valordatasus;
    case 5: return l.S.Valorcliente;
    case 6: return l.Vendedor;
    default: return l.S.Descmensagemerro;
    }
  });
}

void TListaFPRegras::Novo()
{
  TSolicitacaoFPRegras janela;
  MostraJanelaPDV(janela);
  // A completed sale closes the list as well. Otherwise the list is read again, because even an
  // abandoned window may have created a request row.
  if (janela.Fechar) Fechar = true;
  else IniciaLista();
}

// Undoes the selected request. One with an authorisation is reversed at the service through the
// reversal window. One without is known only here, so its rows are deleted.
void TListaFPRegras::Estornar()
{
  if (Linhas.empty() || Atual < 0 || size_t(Atual) >= Linhas.size()) {
    Aviso(QStringLiteral("Não Existe Solicitação Para Ser Estornada"));
    return;
  }
  // Refers into Linhas, which IniciaLista rebuilds, so it must not be used after that call.
  const auto& s = Linhas[size_t(Atual)].S;
  if (s.Nsu.trimmed().isEmpty()) {
    // The administrator is asked for only after the user has agreed to delete.
    if (TFuncoesUteis::ExibeMensagem(QStringLiteral("Solicitação Não Autorizada, Deseja Excluí-la?"), TANaoSim) &&
        TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Excluir Solicitação Farmácia Popular"),
                                             QStringLiteral("TFListaFP"))) {
      UFuncoesFP::ExcluiSolicitacaoFP(s.Codfarmaciapopular);
      IniciaLista();
    }
    return;
  }
  // An authorisation is reversed once; a second request for it ends here without reaching the
  // service.
  if (s.Estornado) {
    Aviso(QStringLiteral("Solicitação já Estornada!"));
    return;
  }
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Estornar esta Solicitação?"), TANaoSim)) return;
  UFuncoesFP::ChamaEstornoFP(s.Codfarmaciapopular);
  IniciaLista();
}

// ---------------------------------------------------------------------------------------------------
// Medicine search and price editor

void TLocalizaProdutoFPRegras::Pesquisa()
{
  // Finds products by exact code, exact barcode or part of the description. The join yields one
  // row for each barcode, and distinct on keeps a single row per product: the first in the order
  // given, so the lowest barcode among those that matched. PostgreSQL requires that order to begin
  // with p.codproduto.
  bv::db::Query QLocalizaProduto(&bv::pdv::Estacao().Conexao());
  QLocalizaProduto.SetSQL(QStringLiteral(
      "select distinct on (p.codproduto) p.codproduto, coalesce(cb.codigobarra, '') as codigobarra, p.descricao, "
      "coalesce(l.razaosocial, '') as razaosocial, coalesce(p.quantidadefarmaciapopular, 0) as "
      "quantidadefarmaciapopular, coalesce(p.precofp, 0) as precofp, coalesce(p.quantidade, 0) as quantidade "
      "from produto p left join codigobarra cb on cb.codproduto = p.codproduto "
      "left join laboratorio l on l.codlaboratorio = p.codlaboratorio "
      "where (p.codproduto::text = :codigo or upper(cb.codigobarra) = upper(:codigo) or p.descricao ilike :descricao) "
      "and (:opcao = 0 or coalesce(p.quantidade, 0) > 0) order by p.codproduto, cb.codigobarra"));
  QLocalizaProduto.ParamByName(QStringLiteral("codigo")).SetAsString(Texto.trimmed());
  // An empty text becomes "%%" and so matches any description. A % or _ typed by the user acts as
  // a wildcard.
  QLocalizaProduto.ParamByName(QStringLiteral("descricao"))
      .SetAsString(QStringLiteral("%") + Texto.trimmed() + QStringLiteral("%"));
  QLocalizaProduto.ParamByName(QStringLiteral("opcao")).SetAsInteger(ComEstoque ? 1 : 0);
  QLocalizaProduto.Open();
  Linhas = LeLinhas<Linha>(QLocalizaProduto);
  // The query's order only serves the choice of barcode, so the rows are sorted again for display.
  Ordena();
}

// Barcodes are compared as text, so "10" comes before "9"; descriptions follow the locale's rules
// for accents. The selection returns to the first row.
void TLocalizaProdutoFPRegras::Ordena()
{
  std::stable_sort(Linhas.begin(), Linhas.end(), [&](const Linha& a, const Linha& b) {
    return OrdenaPorDescricao ? a.Descricao.localeAwareCompare(b.Descricao) < 0 : a.Codigobarra < b.Codigobarra;
  });
  Atual = Linhas.empty() ? -1 : 0;
}

void TLocalizaProdutoFPRegras::OrdenaPorColuna(int coluna)
{
  Ordem.Clica(coluna);
  // Quantities and prices are handed over as numbers, so 9 sorts before 10 here.
  bv::OrdenaLinhas<Linha>(Linhas, Atual, Ordem, [](const Linha& l, int c) -> QVariant {
    switch (c) {
    case 0: return l.Codigobarra;
    case 1: return l.Descricao;
    case 2: return l.Razaosocial;
    case 3: return l.Quantidade;
    case 4: return l.Quantidadefarmaciapopular;
    default: return l.Precofp;
    }
  });
}

void TLocalizaProdutoFPRegras::Confirmar()
{
  // Cleared first, so that an earlier choice is not handed back. LocalizaMedicamentoFP takes the
  // empty text as nothing found.
  codproduto.clear();
  if (Atual >= 0 && size_t(Atual) < Linhas.size() && Linhas[size_t(Atual)].Codproduto > 0)
    codproduto = QString::number(Linhas[size_t(Atual)].Codproduto);
}

// Lets an administrator change a product's pack quantity and programme price. The editor writes to
// the database itself; the row in memory is then updated from its texts without a new search, so
// the list keeps its order and selection.
void TLocalizaProdutoFPRegras::AlterarPreco()
{
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) return;
  if (!TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Alterar Preço Farmácia Popular"),
                                            QStringLiteral("TFLocalizaProdutoFP")))
    return;
  auto& l = Linhas[size_t(Atual)];
  TAlterarDadosProdutoFPRegras editor;
  editor.Codproduto = l.Codproduto;
  editor.Codigobarra = l.Codigobarra;
  editor.Descricao = l.Descricao;
  editor.QtdFarmaciaPopular = QString::number(l.Quantidadefarmaciapopular);
  editor.PrecoFarmaciaPopular = bv::FormatFloat(QStringLiteral("0.00"), l.Precofp);
  // A cancelled editor leaves the row as it was.
  if (!MostraJanelaPDV(editor)) return;
  l.Quantidadefarmaciapopular = bv::StrToIntDef(editor.QtdFarmaciaPopular.trimmed(), 0);
  l.Precofp = bv::StrToFloatDef(editor.PrecoFarmaciaPopular.trimmed(), 0);
}

bool TAlterarDadosProdutoFPRegras::Confirmar()
{
  bool okQtd = false;
  const int qtd = QtdFarmaciaPopular.trimmed().toInt(&okQtd);
  // The -1 marks text that is no number, so that 0 remains a valid entry. A product with a price
  // or quantity of 0 is refused by LocalizaMedicamentoFP, which makes 0 the way to take it out of
  // the programme.
  const double preco = bv::StrToFloatDef(PrecoFarmaciaPopular.trimmed(), -1);
  if (!okQtd || qtd < 0 || preco < 0) {
    Aviso(QStringLiteral("Informe Uma Quantidade Válida"));
    return false;
  }
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("update produto set quantidadefarmaciapopular = :qtd, precofp = :preco "
                          "where codproduto = :cod"));
  q.ParamByName(QStringLiteral("qtd")).SetAsInteger(qtd);
  q.ParamByName(QStringLiteral("preco")).SetAsFloat(preco);
  q.ParamByName(QStringLiteral("cod")).SetAsInteger(Codproduto);
  q.ExecSQL();
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Reversal

void TEstornoFPRegras::Abre()
{
  // Runs before the window is shown and again after a reversal, so that the lines carry the
  // messages the service gave.
  bv::db::Query& q = ConsultaFP(&TDMFP::QSolicitacaoEstornar);
  q.ParamByName(QStringLiteral("cod")).SetAsInteger(Codfarmaciapopular);
  q.Open();
  Linhas = LeLinhas<Linha>(q);
}

bool TEstornoFPRegras::Estornar()
{
  const bool ok = UFuncoesFP::EstornaSolicitacaoFP(Codfarmaciapopular);
  // Reloads even when the reversal failed, so the window shows what is stored.
  Abre();
  return ok;
}

// ---------------------------------------------------------------------------------------------------

void UFuncoesFP::CriarDMFP()
{
  // Tries the configuration query once. A failure is logged and not raised, so the caller goes on.
  try {
    bv::db::Query& q = ConsultaFP(&TDMFP::TabConfiguracao);
    q.Open();
    q.Close();
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("UFuncoesFP.CriarDMFP"), bv::ExceptionMessage(e));
  }
}

void UFuncoesFP::ChamaListaFP()
{
  CriarDMFP();
  TListaFPRegras lista;
  lista.IniciaLista();
  MostraJanelaPDV(lista);
}

void UFuncoesFP::ChamaSolicitacaoFP()
{
  TSolicitacaoFPRegras janela;
  MostraJanelaPDV(janela);
}

void UFuncoesFP::ChamaEstornoFP(int codfarmaciapopular)
{
  TEstornoFPRegras janela;
  // Must be set before Abre, which reads the lines by this code.
  janela.Codfarmaciapopular = codfarmaciapopular;
  janela.Abre();
  MostraJanelaPDV(janela);
}

void UFuncoesFP::ExcluiSolicitacaoFP(int codfarmaciapopular)
{
  bv::EmTransacao(&bv::pdv::Estacao().Conexao(), [&] {
    // The items go first, because they refer to the request. One transaction holds both deletions,
    // so neither part should remain without the other.
    bv::db::Query& itens = ConsultaFP(&TDMFP::QExcluirProdutosFarmaciaPopular);
    itens.ParamByName(QStringLiteral("cod")).SetAsInteger(codfarmaciapopular);
    itens.ExecSQL();
    bv::db::Query& q = ConsultaFP(&TDMFP::QExcluirFarmaciaPopular);
    q.ParamByName(QStringLiteral("cod")).SetAsInteger(codfarmaciapopular);
    q.ExecSQL();
  });
}

// Returns 0 when no customer has this CPF, the value that stands for no customer in a request too.
int UFuncoesFP::LocalizaClientePorCPF(const QString& cpf)
{
  bv::db::Query& q = ConsultaFP(&TDMFP::QLocalizaClienteCPF);
  q.ParamByName(QStringLiteral("cpf")).SetAsString(cpf);
  q.Open();
  return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// Loads the service settings, the shop's login and the seller's login into the shared component.
// It runs before each call to the service, because the seller may differ from the last one and the
// configuration may have changed since.
void UFuncoesFP::CarregaIdentificacaoFP(int codvendedor)
{
  auto& c = PBMFPopular1();
  c.Servico = ServicoDaInstalacao();
  auto& id = c.Identificacao;
  const TConfiguracaoFP cfg = ConfiguracaoFP();
  const QString& ambiente = cfg.Ambiente;
  // The comparison is exact, accents and capitals included; ConfiguracaoFP has already removed the
  // outer blanks.
  if (ambiente == u"Produção") id.Ambiente = TAmbiente::ambProducao;
  else if (ambiente == u"Homologação") id.Ambiente = TAmbiente::ambHomologacao;
  id.PathDNA = bv::app::PastaPrograma();
  id.LojaCnpj = SomenteNumeros(TController_Emitente::GetCnpjCpf(&bv::pdv::Estacao().Conexao()));
  id.LojaLogin = cfg.Usuario;
  id.LojaSenha = cfg.Senha;
  const TLoginFP vendedor = LoginVendedorFP(codvendedor);
  id.VendedorLogin = vendedor.Usuariofp.trimmed();
  id.VendedorSenha = vendedor.Senhafp;
}

// Asks the service to reverse an authorisation and then records the result. A request that does
// not exist or has no authorisation gives false with no message. With exibe the user is told why a
// reversal failed; without it a refusal goes to the log.
bool UFuncoesFP::EstornaSolicitacaoFP(int codfarmaciapopular, bool exibe)
{
  const auto s = LeSolicitacaoFP(codfarmaciapopular);
  if (s.Codfarmaciapopular <= 0 || s.Nsu.isEmpty()) return false;
  CarregaIdentificacaoFP(s.Codvendedor);
  auto& c = PBMFPopular1();
  c.MedicamentoSolicitado.clear();
  for (const auto& i : ListaItensSolicitacaoFP(codfarmaciapopular)) {
    TMedicamento m;
    m.coCodigoBarra = i.Codigobarras;
    // What goes back is the quantity granted, not the one asked for: with 30 granted out of 60, 30
    // are returned.
    m.qtDevolvida = i.Qtdautorizada;
    c.MedicamentoSolicitado.push_back(m);
  }
  {
    // Lives in a block of its own, so the notice is gone before a message below can appear.
    TCarregando carregando;
    TFuncoesUteis::TextoCarregando(QStringLiteral("Enviando Estorno..."));
    c.ExecutarEstorno(s.Nsu);
  }
  // Only 00E counts as a completed reversal.
  if (c.DadosSolicitacao.RetornoStatus != u"00E") {
    // One particular refusal, matched by its code and its exact wording, gets a text of its own.
    // The others are shown as the service sent them.
    const QString m =
        c.DadosSolicitacao.RetornoStatus == u"29E" &&
                c.DadosSolicitacao.RetornoMensagem == QStringLiteral("Estorno não autorizado. Número da Autorização "
                                                                     "inválido, inexistente ou não confirmada.")
            ? QStringLiteral("Número da Autorização não foi confirmado na Farmácia Popular.")
            : c.RetornoSolicitacao.Resposta;
    if (exibe) Aviso(m);
    else bv::LogErro(QStringLiteral("UFuncoesFP.EstornaSolicitacaoFP"), m);
    return false;
  }
  // The service has already made the reversal at this point, so an error from here on concerns
  // only the local record. It is registered and gives false, but does not undo what the service
  // did.
  try {
    bv::EmTransacao(&bv::pdv::Estacao().Conexao(), [&] {
      bv::db::Query q(&bv::pdv::Estacao().Conexao());
      q.SetSQL(QStringLiteral("update farmaciapopular set estornado = true, descmensagemerroestorno = :m "
                              "where codfarmaciapopular = :cod"));
      q.ParamByName(QStringLiteral("m")).SetAsString(Corta(c.DadosSolicitacao.RetornoMensagem, 200));
      q.ParamByName(QStringLiteral("cod")).SetAsInteger(codfarmaciapopular);
      q.ExecSQL();
      for (const auto& m : c.MedicamentoAutorizado) {
        bv::db::Query u(&bv::pdv::Estacao().Conexao());
        // The answer names a barcode and not an item. With the same barcode twice in the request,
        // min picks the item with the lowest code, so a single row gets the message.
        u.SetSQL(QStringLiteral("update produtofarmaciapopular set msgestorno = :m where codprodutofarmaciapopular = "
                                "(select min(codprodutofarmaciapopular) from produtofarmaciapopular where "
                                "codfarmaciapopular = :cod and codigobarras = :cb)"));
        u.ParamByName(QStringLiteral("m")).SetAsString(Corta(m.inAutorizacaoEstorno, 400));
        u.ParamByName(QStringLiteral("cod")).SetAsInteger(codfarmaciapopular);
        u.ParamByName(QStringLiteral("cb")).SetAsString(m.coCodigoBarra);
        u.ExecSQL();
      }
    });
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("UFuncoesFP.EstornaSolicitacaoFP"), bv::ExceptionMessage(e));
    if (exibe) Aviso(QStringLiteral("Erro ao tentar estornar venda!"));
    return false;
  }
  return true;
}

// Confirms an authorised sale with the service. True means the sale may go on: either there was
// nothing to confirm, as for a sale without a request or one already confirmed, or the service
// accepted it. False comes only after the user has been told why.
bool UFuncoesFP::ConfirmaAutorizacaoVendaFP(int codvenda)
{
  auto venda = TController_Venda::GetVenda(codvenda, &bv::pdv::Estacao().Conexao());
  if (!venda || venda->Codfarmaciapopular <= 0 || !venda->Retornoconfirmacaofp.trimmed().isEmpty()) return true;
  const auto s = LeSolicitacaoFP(venda->Codfarmaciapopular);
  if (s.Codfarmaciapopular <= 0 || s.Nsu.isEmpty()) return true;
  CarregaIdentificacaoFP(s.Codvendedor);
  auto& c = PBMFPopular1();
  // The sale's own receipt number is used when it has one, otherwise the next of the series.
  PreparaComponente(s, NumeroCupom(codvenda));
  // The confirmation takes the request and the authorisation as the pre-authorisation left them.
  c.RetornoSolicitacao.coSolicitacaoFarmacia = CompletaZerosEsquerda(QString::number(s.Codfarmaciapopular), 6);
  c.RetornoSolicitacao.nuAutorizacao = s.Nsu;
  // The items are read again from the database, as the component may have served another request
  // since the pre-authorisation.
  c.MedicamentoSolicitado.clear();
  for (const auto& i : ListaItensSolicitacaoFP(s.Codfarmaciapopular)) {
    TMedicamento m;
    m.coCodigoBarra = i.Codigobarras;
    m.qtSolicitada = i.Qtdcompml;
    m.qtPrescrita = i.Qtddiaria;
    m.vlPrecoVenda = i.Valorunitario;
    c.MedicamentoSolicitado.push_back(m);
  }
  TCarregando carregando;
  TFuncoesUteis::TextoCarregando(QStringLiteral("Enviando Confirmação de Venda MS..."));
  if (!c.ExecutaEfetivacao(true, false)) {
    // The notice comes down before the message, which waits for the user.
    carregando.Fim();
    Aviso(c.RetornoSolicitacao.MensagemErro);
    return false;
  }
  venda->InAutorizacaoSolicitacao = Corta(c.RetornoSolicitacao.Resposta, 30);
  TFuncoesUteis::TextoCarregando(QStringLiteral("Recebendo Confirmação de Venda MS..."));
  // Read only after ExecutaEfetivacao has returned true, since the pointer is followed without a
  // test.
  const auto& r = *c.RetornoSolicitacao.ConfirmacaoRecebimento;
  // When the receipt is not accepted the sale is still saved, to keep the first reply.
  // Retornoconfirmacaofp stays as it was, empty, so the confirmation can be tried again.
  if (r.codigoRetorno != u"00R" && r.codigoRetorno != u"00RV" && r.codigoRetorno != u"01R") {
    TController_Venda::SalvaVenda(*venda, &bv::pdv::Estacao().Conexao());
    carregando.Fim();
    Aviso(r.codigoRetorno + u' ' + r.mensagemRetorno);
    return false;
  }
  TFuncoesUteis::TextoCarregando(r.mensagemRetorno);
  // 00RV is accepted as well but sets no text here.
  if (r.codigoRetorno == u"00R") venda->Autorizacaofp = QStringLiteral("AUTORIZADO");
  else if (r.codigoRetorno == u"01R") venda->Autorizacaofp = QStringLiteral("PARCIALMENTE");
  // Marks the sale as confirmed. A later call returns at once instead of confirming twice, and
  // EstornaVendaCanceladaFP acts only on sales that carry it.
  venda->Retornoconfirmacaofp = r.codigoRetorno;
  venda->Cupomvinculadofp = FormataCupomVinculadoFP(r.cupomVinculado) + QStringLiteral("\r\r\r.");
  venda->Mensagemretornofp = r.mensagemRetorno;
  TController_Venda::SalvaVenda(*venda, &bv::pdv::Estacao().Conexao());
  TFuncoesUteis::TextoCarregando(QStringLiteral("Solicitação concluída com sucesso!"));
  return true;
}

// Reverses the authorisation behind a cancelled sale, but only if the sale had been confirmed and
// the request is not reversed yet. It returns nothing, so a failed reversal does not stop the
// caller; it is registered with the sale and authorisation numbers so that it can be followed up.
void UFuncoesFP::EstornaVendaCanceladaFP(int codvenda)
{
  auto venda = TController_Venda::GetVenda(codvenda, &bv::pdv::Estacao().Conexao());
  if (!venda || venda->Codfarmaciapopular <= 0 || venda->Retornoconfirmacaofp.trimmed().isEmpty()) return;
  const auto s = LeSolicitacaoFP(venda->Codfarmaciapopular);
  if (s.Estornado || s.Nsu.isEmpty()) return;
  if (!EstornaSolicitacaoFP(s.Codfarmaciapopular, true))
    TFuncoesUteis::RegistraErro(QStringLiteral("UFuncoesFP.EstornaVendaCanceladaFP"),
                                QStringLiteral("Venda %1 cancelada com a autorização %2 da Farmácia Popular não "
                                               "estornada")
                                    .arg(codvenda)
                                    .arg(s.Nsu));
}

// The @ in the service's voucher text marks a line break, so "A@B" becomes two lines. The work is
// done on a copy, as replace changes the string it is called on.
QString UFuncoesFP::FormataCupomVinculadoFP(const QString& texto)
{
  return QString(texto).replace(u'@', QStringLiteral("\r\n"));
}

// Pads on the left up to the given length: "57" with 6 becomes "000057". The false keeps longer
// texts whole, so "1234567" comes back unchanged and no digit is lost.
QString UFuncoesFP::CompletaZerosEsquerda(const QString& texto, int tamanho)
{
  return texto.rightJustified(tamanho, u'0', false);
}

} // namespace bv::farmacia
