/*
 * Builds and prints the till's slips: payment vouchers, promissory notes, card receipts, delivery
 * and production tickets, orders, receipts and the movement summary. A routine typically runs a
 * dataset of TDMPDVRelatorio through Abre or Consulta, lays its lines on a TRolo and hands that to
 * Imprime. ImprimeRelatoriosVenda drives many of the others for one sale and holds the settings it
 * has read in the meantime. Card slips can also pass through ComprovanteTEFUmaVez, which marks
 * them in the database first. The datasets are shared and stay open, so a routine has to finish
 * with its rows before the same dataset runs again.
 */
#include "till/reports/uFuncoesPDVRelatorio.h"

#include "entities/config/Controller.Configuracao.h"
#include "entities/till/Controller.ContasaReceber.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/bvLog.h"
#include "till/reports/uJanelasRelatorios.h"
#include "till/reports/uRelatorioRolo.h"
#include "till/bvEstacao.h"

#include <QCoreApplication>

#include <memory>

using bv::db::Query;
using bv::relatorios::TRolo;

namespace {

bool Configuracao(bv::config::TChaveLogica chave)
{
  return bv::pdv::Estacao().Configuracao(chave);
}
// The setting's field; null without a row.
bv::db::Field* CampoConfiguracao(bv::config::TChaveCampo chave)
{
  return bv::config::Campo(bv::pdv::Estacao().LinhaConfiguracao(*chave), *chave);
}
// Above 0 while a print run holds the settings it has just read: the routines it calls read them again only
// when they run on their own.
int configuracaoLida = 0;
// Scope guard of the counter: the destructor also runs on an early return or an exception, so the
// count cannot stay raised. A counter rather than a flag lets holds nest: ImprimeRelatoriosVenda
// raises it to 1, ImprimeViasDaLinha to 2 and back to 1, and the outer hold still stands. Copying
// is forbidden because a copy would count down without having counted up.
struct ConfiguracaoLida {
  ConfiguracaoLida() { ++configuracaoLida; }
  ~ConfiguracaoLida() { --configuracaoLida; }
  ConfiguracaoLida(const ConfiguracaoLida&) = delete;
  ConfiguracaoLida& operator=(const ConfiguracaoLida&) = delete;
};
// The settings as they stand now: the station reads the row of the key's table again.
void ReleConfiguracao(bv::config::TChaveCampo chave)
{
  // The test does not look at the key. Whoever raises the counter must therefore have read again
  // beforehand the settings rows that the routines it calls depend on.
  if (configuracaoLida > 0) return;
  bv::pdv::Estacao().RelerConfiguracao(chave);
}

using QRel = Query TDMPDVRelatorio::*;

// The module's dataset shut and on the working connection, ready for its parameters: given its statement the
// first time (prepared at its first run), then only run again. The module is made when the program did not
// make it.
Query& Consulta(QRel membro, const QString& sql)
{
  // The result of new is not kept: the next line uses the global DMPDVRelatorio, so the
  // constructor itself has to store the new object there.
  if (!DMPDVRelatorio) new TDMPDVRelatorio(QCoreApplication::instance());
  Query& q = DMPDVRelatorio->*membro;
  q.Close();
  // Set at each run, not just the first. A dataset that ResumoMovimentacao moved to its caller's
  // connection thus comes back to the default one the next time it is used.
  q.SetConnection(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TDMPDVRelatorio")));
  // The text given at the first run stays for the life of the module, and a different sql passed
  // later for the same member is ignored. Each member therefore belongs to one fixed statement:
  // ImprimePromissoria, which runs two statements on the same chain, uses two members. What
  // callers insert with arg must come out the same every time; anything that varies goes in as a
  // parameter.
  if (q.SQLText().isEmpty()) {
    q.SetSQL(sql);
    q.SetAutoPrepare(true);
  }
  return q;
}

// The dataset run for its one parameter; it stays open, with its rows, until its next run.
Query* Abre(QRel membro, const QString& sql, const char* parametro, int valor)
{
  // The pointer returned leads to the module's own dataset, so the caller does not free it. Two
  // results that are needed at the same time must use two members, as the header, items and
  // payments in ImprimePedidoVenda do; a second run of one member closes the rows of the first.
  Query& q = Consulta(membro, sql);
  q.ParamByName(QLatin1String(parametro)).SetAsInteger(valor);
  q.Open();
  return &q;
}

// QSaldoDisponivelCliente: what the customer owes (the open instalments) and what is left of the credit
// limit.
Query* SaldoDisponivelCliente(int codcliente)
{
  // The same expression for the open instalments goes into both columns. With a limit of 500.00
  // and 120.00 open, emaberto is 120.00 and disponivel 380.00. A null limit counts as 0, which
  // makes disponivel -120.00, so the result may be negative.
  const QString aberto = TController_ContasaReceber::SqlEmAberto(QStringLiteral("c.codcliente"));
  return Abre(&TDMPDVRelatorio::QSaldoDisponivelCliente,
              QStringLiteral("select %1 as emaberto, coalesce(c.limite, 0) - %1 as disponivel from cliente c where "
                             "c.codcliente = :c")
                  .arg(aberto),
              "c", codcliente);
}

// Reads a field of the current row as text. A null and a column that the statement does not select
// both give an empty string, so a misspelt column name prints a blank instead of raising an error.
// C, B and Data follow the same rule and answer zero, false and an empty text.
QString S(Query& q, const char* campo)
{
  const bv::db::Field* f = q.FindField(QLatin1String(campo));
  return f && !f->IsNull() ? f->AsString() : QString();
}
Currency C(Query& q, const char* campo)
{
  const bv::db::Field* f = q.FindField(QLatin1String(campo));
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}
bool B(Query& q, const char* campo)
{
  const bv::db::Field* f = q.FindField(QLatin1String(campo));
  return f && !f->IsNull() && f->AsBoolean();
}
QString Data(Query& q, const char* campo)
{
  const bv::db::Field* f = q.FindField(QLatin1String(campo));
  return f && !f->IsNull() ? bv::DateToStr(f->AsDateTime()) : QString();
}

// A payment line of a sale and the documents it prints.
struct TLinhaPagamentoImpressao final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpgtomovimentoecf = 0, Codrespostatef = 0;
  bool Cancelado = false, Prazo = false, Cheque = false, Tef = false, Guiacheque = false, Cartaopos = false,
       Pdvimprimiguiapagamento = false;
};
const bv::EntityMeta& TLinhaPagamentoImpressao::Meta()
{
  // Each member registered here has a column of the same name in the payment query of
  // ImprimeRelatoriosVenda, which is why the coalesced columns there carry aliases. A new member
  // needs its prop here and its column there. The static reference means the description is built
  // once, at the first call.
  static const bv::EntityMeta& m = bv::entity<TLinhaPagamentoImpressao>("uFuncoesPDVRelatorio.TLinhaPagamentoImpressao")
                                   .prop(BV_MEMBRO(Codpgtomovimentoecf))
                                   .prop(BV_MEMBRO(Codrespostatef))
                                   .prop(BV_MEMBRO(Cancelado))
                                   .prop(BV_MEMBRO(Prazo))
                                   .prop(BV_MEMBRO(Cheque))
                                   .prop(BV_MEMBRO(Tef))
                                   .prop(BV_MEMBRO(Guiacheque))
                                   .prop(BV_MEMBRO(Cartaopos))
                                   .prop(BV_MEMBRO(Pdvimprimiguiapagamento))
                                   .build();
  return m;
}

// A TEF answer marked for its slip: the payment line it paid (0 for a settlement) and its copies.
struct TLinhaComprovanteMarcado final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpgtomovimentoecf = 0;
  QString Imagemcomprovante1avia, Imagemcomprovante2avia;
};
const bv::EntityMeta& TLinhaComprovanteMarcado::Meta()
{
  // These names match the aliases in the returning clause of ComprovanteTEFUmaVez, from which the
  // one row is read.
  static const bv::EntityMeta& m = bv::entity<TLinhaComprovanteMarcado>("uFuncoesPDVRelatorio.TLinhaComprovanteMarcado")
                                   .prop(BV_MEMBRO(Codpgtomovimentoecf))
                                   .prop(BV_MEMBRO(Imagemcomprovante1avia))
                                   .prop(BV_MEMBRO(Imagemcomprovante2avia))
                                   .build();
  return m;
}

// An item of the production guide, or an add-on with its main item's sequence.
struct TLinhaItemProducao final : bv::TbvEntidade {
  BV_ENTIDADE
  double Quantidade = 0;
  QString Descricao;
  // An add-on belongs to the item whose Sequencia equals its Sequenciaprincipal. One type serves
  // two queries: items are read with quantity, description and Sequencia, add-ons with description
  // and Sequenciaprincipal, and the member list passed to LeLinhas tells which columns to expect.
  int Sequencia = 0, Sequenciaprincipal = 0;
};
const bv::EntityMeta& TLinhaItemProducao::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaItemProducao>("uFuncoesPDVRelatorio.TLinhaItemProducao")
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Sequencia))
                                   .prop(BV_MEMBRO(Sequenciaprincipal))
                                   .build();
  return m;
}

// A product of the settled instalments' sales and orders on the receipt, by day; no date when null.
struct TLinhaItemRecebimento final : bv::TbvEntidade {
  BV_ENTIDADE
  bv::Nullable<TDateTime> Datavenda;
  QString Descricao;
  double Quantidade = 0, Unitario = 0, Valortotal = 0;
};
const bv::EntityMeta& TLinhaItemRecebimento::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaItemRecebimento>("uFuncoesPDVRelatorio.TLinhaItemRecebimento")
                                   .prop(BV_MEMBRO(Datavenda))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Unitario))
                                   .prop(BV_MEMBRO(Valortotal))
                                   .build();
  return m;
}

// The promotional coupon's copies (null: one), customer and logo.
struct TLinhaCupomPromocional final : bv::TbvEntidade {
  BV_ENTIDADE
  int Qtdimpressaocupompromorecibo = 1;
  int Codcliente = 0;
  QByteArray Logo;
};
const bv::EntityMeta& TLinhaCupomPromocional::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaCupomPromocional>("uFuncoesPDVRelatorio.TLinhaCupomPromocional")
                                   .prop(BV_MEMBRO(Qtdimpressaocupompromorecibo))
                                   .prop(BV_MEMBRO(Codcliente))
                                   .prop(BV_MEMBRO(Logo))
                                   .build();
  return m;
}

// The emitter block: the company's name and "CNPJ: " with its number.
void BlocoEmitente(TRolo& r)
{
  // Uses a query of its own, not a dataset of the module, so it can be called in the middle of a
  // loop over a document's rows, as ImprimePromissoria and ImprimeCheque do, without moving their
  // cursor. With several companies in the table, the one with the lowest codemitente is printed.
  Query e(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TDMPDVRelatorio")));
  e.SetSQL(QStringLiteral("select razaosocial, cnpjcpf from emitente order by codemitente limit 1"));
  e.Open();
  r.Texto(S(e, "razaosocial"), true, true);
  r.Texto(QStringLiteral("CNPJ: ") + S(e, "cnpjcpf"), true);
}

// The roll with the logo band and the emitter block.
// legenda: what the preview's window says.
TRolo Documento(const QString& nome, const QString& titulo, const QString& legenda, bool corte = true, bool logo = true,
                double largura = 77, double altura = 0)
{
  // The order of the parts is fixed: logo, cut line, title, company name, CNPJ.
  // ImprimeGuiaRetiradaProducao removes the CNPJ line by its position, so a part added or moved
  // here changes what it removes. An altura of 0 gives the endless roll, a higher one the page
  // length.
  TRolo r(nome, largura, altura);
  r.Relatorio.Titulo = legenda;
  if (logo) {
    Query c(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TDMPDVRelatorio")));
    // Read straight from the table and not from the row the station holds, so the logo needs no
    // ReleConfiguracao and is current even while a print run holds the settings.
    c.SetSQL(QStringLiteral("select pdvlogorelatorio from configuracao order by codconfiguracao limit 1"));
    c.Open();
    r.Logo(c.IsEmpty() ? QByteArray() : c.Fields(0).AsBytes());
  }
  if (corte) r.Corte();
  r.Texto(titulo, true, true, 10);
  BlocoEmitente(r);
  return r;
}

void CaixaNF(TRolo& r, Query& q)
{
  // The caller's statement has to select ecf and numeronf; S prints a blank for one that is left
  // out.
  r.Par(QStringLiteral("Nº do Caixa:"), S(q, "ecf"));
  r.Par(QStringLiteral("Nº NF:"), S(q, "numeronf"));
}

// The customer lines of the promissory note, the cheque voucher and the delivery ticket.
void DadosCliente(TRolo& r, Query& q)
{
  r.Texto(QStringLiteral("DADOS CLIENTE"), true, true);
  r.Texto(S(q, "razaosocialnome"), false, true);
  r.Texto(QStringLiteral("Logradouro : ") + S(q, "logradouro"));
  r.Texto(QStringLiteral("Número : ") + S(q, "numero"));
  r.Texto(QStringLiteral("Compl. : ") + S(q, "complemento"));
  r.Texto(QStringLiteral("Bairro : ") + S(q, "bairro"));
  r.Texto(QStringLiteral("CEP : ") + S(q, "cep"));
  r.Texto(QStringLiteral("Cidade : ") + S(q, "nomecidade"));
  r.Texto(QStringLiteral("UF : ") + S(q, "uf"));
  r.Texto(QStringLiteral("Tel. : ") + S(q, "telefone"));
  r.Texto(QStringLiteral("Celular : ") + S(q, "celular"));
  r.Texto(QStringLiteral("CPF/CNPJ: ") + S(q, "cnpjcpf"));
  r.Texto(QStringLiteral("Cód.: ") + S(q, "codcliente"));
}

void AssinaturaCliente(TRolo& r, const QString& texto = QStringLiteral("Assinatura do Cliente"))
{
  r.Espaco(8);
  r.Texto(QStringLiteral("______________________________________"), true);
  r.Texto(texto, true);
}

void Imprime(TRolo& r, bool duasVias = false, const QString& impressora = {})
{
  // The footer closes the roll, so this comes once per roll, after its last line. A routine that
  // needs a further copy with its own roll, such as ImprimeCupomPromocional, builds a new TRolo
  // for it.
  r.Rodape();
  TFuncoesUteis::ImprimeRelatorio(r.Relatorio, duasVias, impressora);
}

// The columns DadosCliente prints. A statement that inserts them must name cliente as cl and
// cidade as ci. Its users bring the city in by a left join, so a customer without one still
// prints, with blank Cidade and UF.
const char* const kCamposCliente =
    "cl.razaosocialnome, cl.cnpjcpf, cl.logradouro, cl.numero, cl.complemento, cl.bairro, cl.cep, cl.telefone, "
    "cl.celular, cl.codcliente, ci.nomecidade, ci.uf";

void Marca(const char* texto)
{
  // The text is converted only while the log is measuring, so the marks cost next to nothing
  // otherwise.
  if (bv::LogMedindo()) bv::LogEtapa(QString::fromUtf8(texto));
}

// Whether the shop prints the card slips of a sale's payment lines, as the settings stand now.
bool ImprimeComprovantesDasLinhas()
{
  // TefIp is asked first, and when it answers false no setting is read. The setting is worded as a
  // prohibition, hence the negation: true there means no slips. It is read again first unless a
  // print run already holds the settings.
  if (!TController_Configuracao::TefIp()) return false;
  ReleConfiguracao("naoimprimircomprovantetef");
  return !Configuracao("naoimprimircomprovantetef");
}

// A payment line's approval slip from the copies its mark read, as ImprimeComprovanteTEF prints a line that
// is not cancelled.
void ImprimeViasDaLinha(const bv::relatorios::TComprovanteMarcado& c)
{
  // Returning here without printing counts as done for ComprovanteTEFUmaVez, which takes its mark
  // back only on an exception. With the slips switched off, the answer thus stays marked as
  // printed.
  if (!ImprimeComprovantesDasLinhas()) return;
  // Holds the settings just read, so that ImprimeViasComprovanteTEF does not read them a second
  // time for the same slip.
  const ConfiguracaoLida lida;
  bv::relatorios::ImprimeViasComprovanteTEF(c.ViaCliente, c.ViaEstabelecimento);
}

} // namespace

namespace bv::relatorios {

// Brings both settings tables up to date whatever the configuracaoLida counter says, unlike
// ReleConfiguracao. A table already open is refreshed in place and a closed one is opened, so the
// settings read after this call come from current rows.
void ReabreConfiguracaoConexao()
{
  bv::pdv::IEstacao& e = bv::pdv::Estacao();
  for (const auto tabela : {bv::config::TTabelaConfig::Configuracao, bv::config::TTabelaConfig::Configuracao2}) {
    Query& q = e.TabelaConfiguracao(tabela);
    if (q.Active())
      q.Refresh();
    else
      q.Open();
  }
}

void ImprimeRelatoriosVenda(int codvenda, bool ImprimirComprovanteTEF)
{
  try {
    ReleConfiguracao("pdvvisualizarimpressoes");
    ReleConfiguracao("naoimprimircomprovantetef");
    const ConfiguracaoLida lida; // both rows as they stand now, for every document of the sale
    if (Configuracao("naoimprimircomprovantetef")) return;
    // Sorted by amount, so the documents of the smallest payment come out first; the key settles
    // the order of equal amounts. The coalesce turns a line without a TEF answer into
    // codrespostatef 0, which the loop below uses to choose how the slip is printed.
    auto q = Abre(&TDMPDVRelatorio::QListaPagamentosRel, QStringLiteral("select p.codpgtomovimentoecf, coalesce(p.codrespostatef, 0) as codrespostatef, "
                                 "coalesce(p.cancelado, false) as cancelado, p.prazo, p.cheque, p.tef, p.guiacheque, "
                                 "p.cartaopos, fp.pdvimprimiguiapagamento from "
                                 "pgtomovimentoecf p join formapagamento fp on fp.codformapagamento = p.codformapagamento "
                                 "where p.codvenda = :codvenda order by p.valorpago, p.codpgtomovimentoecf"),
                  "codvenda", codvenda);
    Marca("    ImprimeRelatoriosVenda: consulta pagamentos");
    // The rows are read into objects before the first document prints, so the loop does not depend
    // on this dataset while the routines it calls run their own queries.
    for (const auto& p : bv::LeLinhas<TLinhaPagamentoImpressao>(*q)) {
      const int cod = p.Codpgtomovimentoecf;
      // With ImprimirComprovanteTEF false only the card slips are left out; the guides, promissory
      // notes and cheque vouchers of the same lines still print.
      const bool tef = p.Tef && ImprimirComprovanteTEF;
      // A cancelled line prints its cancellation's slip, another receipt than the approval's.
      if (p.Cancelado) {
        // Goes through ImprimeComprovanteTEF, which reads the cancellation's answer. The once-only
        // road does not fit here, since its mark requires a payment line that is not cancelled or
        // a settled receivable.
        if (tef) ImprimeComprovanteTEF(cod);
        continue;
      }
      if (p.Pdvimprimiguiapagamento) ImprimeGuiaPagamento(cod);
      if (p.Prazo && !Configuracao("naoimprimipromissoriapdv")) ImprimePromissoria(cod);
      if (p.Cheque) ImprimeCheque(cod);
      if (p.Guiacheque) ImprimeGuiaCheque(cod);
      if (p.Cartaopos) ImprimeGuiaPOS(cod);
      // The approval's slip, unless another road printed it (the start that confirmed the card).
      if (tef && p.Codrespostatef > 0)
        ComprovanteTEFUmaVez(p.Codrespostatef, ImprimeViasDaLinha);
      else if (tef)
        ImprimeComprovanteTEF(cod);
    }
    Marca("    ImprimeRelatoriosVenda: guias/promissorias/comprovante TEF por pagamento");
    // These come once per sale, after the payment lines. Each checks for itself whether the sale
    // calls for it: the delivery flag, the shared change, the text of the pharmacy programme. They
    // can therefore be called for any sale.
    ImprimeEntrega(codvenda);
    ImprimeTrocoSolidario(codvenda);
    ImprimeComprovanteFarmaciaPopular(codvenda);
    if (Configuracao("pdvguiaretirada")) ImprimeGuiaRetiradaProducao(codvenda);
    Marca("    ImprimeRelatoriosVenda: entrega + troco solidario + farmacia + guia retirada");
  } catch (const std::exception& e) {
    // The error is logged and passed on. Documents sent before it stay printed, and those after it
    // are not tried.
    TFuncoesUteis::RegistraErro(QStringLiteral("ImprimeRelatoriosVenda"), bv::ExceptionMessage(e));
    throw;
  }
}

// Prints the slip of one payment line without testing or setting comprovanteimpresso, so calling
// it again prints the slip again. Where a slip must come out once, the call has to go through
// ComprovanteTEFUmaVez.
void ImprimeComprovanteTEF(int codpgtomovimentoecf)
{
  if (!ImprimeComprovantesDasLinhas()) return;
  const ConfiguracaoLida lida;
  // respostatef is joined twice: r is the answer that approved the payment, c the one that
  // cancelled it. Both are left joins, so a line with neither still gives a row, with empty
  // copies, and only an unknown payment code gives none.
  auto q = Abre(&TDMPDVRelatorio::QComprovanteTEF, QStringLiteral(
                    "select p.codpgtomovimentoecf, coalesce(p.cancelado, false) as cancelado, r.imagemcomprovante1avia "
                    "as v1, r.imagemcomprovante2avia as v2, c.imagemcomprovante1avia as c1, c.imagemcomprovante2avia as "
                    "c2 from pgtomovimentoecf p left join respostatef r on r.codrespostatef = p.codrespostatef left join "
                    "respostatef c on c.codrespostatef = p.codrespostatefcancelamento where p.codpgtomovimentoecf = :p"),
                "p", codpgtomovimentoecf);
  if (q->IsEmpty()) return;
  ImprimeViasComprovanteTEF(S(*q, "v1"), S(*q, "v2"), B(*q, "cancelado"), S(*q, "c1"), S(*q, "c2"));
}

// Prints the slip of an answer at most once among the callers that use this road. The update
// matches only while comprovanteimpresso is null, so when two callers come with the same answer,
// one gets the row back and prints, and the other gets no row and false. True means that imprime
// returned without an exception, not that paper came out: the callback may decide to print
// nothing.
bool ComprovanteTEFUmaVez(int codrespostatef, const std::function<void(const TComprovanteMarcado&)>& imprime,
                          bv::db::Connection* conn)
{
  conn = bv::ConexaoOuPadrao(conn, QStringLiteral("TDMPDVRelatorio"));
  // Marked before it prints, so that no other road prints it too.
  Query m(conn);
  m.SetSQL(QStringLiteral(
      "update respostatef r set comprovanteimpresso = localtimestamp where r.codrespostatef = :r and "
      "r.comprovanteimpresso is null and (exists (select 1 from pgtomovimentoecf p where p.codrespostatef = "
      "r.codrespostatef and not coalesce(p.cancelado, false)) or exists (select 1 from contasareceber c where "
      "c.codrespostatef = r.codrespostatef and c.situacao = '1')) "
      "returning coalesce((select min(p.codpgtomovimentoecf) from pgtomovimentoecf p where p.codrespostatef = "
      "r.codrespostatef and not coalesce(p.cancelado, false)), 0) as codpgtomovimentoecf, "
      "coalesce(r.imagemcomprovante1avia, '') as imagemcomprovante1avia, "
      "coalesce(r.imagemcomprovante2avia, '') as imagemcomprovante2avia"));
  m.ParamByName(QStringLiteral("r")).SetAsInteger(codrespostatef);
  m.Open();
  if (m.IsEmpty()) return false;
  const auto linha = bv::LeLinha<TLinhaComprovanteMarcado>(m);
  const TComprovanteMarcado marcado{linha.Codpgtomovimentoecf, linha.Imagemcomprovante1avia,
                                    linha.Imagemcomprovante2avia};
  // The values are already in linha, so the statement can be closed before the callback runs its
  // own queries and perhaps waits for an answer on screen.
  m.Close();
  try {
    imprime(marcado);
  } catch (...) {
    // Not printed: the mark is given back, so that the start or the finishing prints it again.
    try {
      Query u(conn);
      u.SetSQL(QStringLiteral("update respostatef set comprovanteimpresso = null where codrespostatef = :r"));
      u.ParamByName(QStringLiteral("r")).SetAsInteger(codrespostatef);
      u.ExecSQL();
    } catch (const std::exception& f) {
      // A failure to give the mark back is only logged, so that the throw below still passes on
      // the printing error, which is the one the caller needs. In that case the mark stays and
      // this road does not print the answer again.
      TFuncoesUteis::RegistraErro(QStringLiteral("ComprovanteTEFUmaVez"), bv::ExceptionMessage(f));
    }
    // The inner handler has ended by now, so this rethrows the exception that imprime raised.
    throw;
  }
  return true;
}

bool ImprimeComprovanteTEFUmaVez(int codrespostatef, bv::db::Connection* conn)
{
  return ComprovanteTEFUmaVez(
      codrespostatef,
      [](const TComprovanteMarcado& c) {
        // A payment code above 0 means a line of a sale, whose slip depends on the shop's setting
        // for such lines. A 0 comes from a settled receivable, and its copies go to the printer
        // routine without that check.
        if (c.Codpgtomovimentoecf > 0) ImprimeViasDaLinha(c);
        else ImprimeViasComprovanteTEF(c.ViaCliente, c.ViaEstabelecimento);
      },
      conn);
}

void ImprimeViasComprovanteTEF(const QString& ViaCliente, const QString& ViaEstabelecimento, bool Cancelado,
                               const QString& CancelamentoViaCliente, const QString& CancelamentoViaEstabelecimento)
{
  // A copy made only of blanks or line breaks counts as absent: it is neither asked about nor
  // printed.
  auto presente = [](const QString& t) { return !t.trimmed().isEmpty(); };
  if (Cancelado) {
    // A cancelled payment prints the cancellation's two copies and ignores the approval's. No
    // question is asked, whatever the settings say.
    for (const QString* via : {&CancelamentoViaCliente, &CancelamentoViaEstabelecimento})
      if (presente(*via)) TFuncoesUteis::ImprimeTextoComprovanteTEF(*via);
    return;
  }
  // Both questions' settings as they stand now (one row).
  ReleConfiguracao("pdvconfirmaimpressaotef");
  // Up to three questions can follow one another: this one for the whole slip, then one for each
  // copy when perguntarimprimircomprovantetef is on. A no here ends the routine, while a no to the
  // customer's copy still leaves the establishment's to be asked.
  if (Configuracao("pdvconfirmaimpressaotef") &&
      !TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Imprimir o Comprovante do TEF?"), TASimNao))
    return;
  const bool pergunta = Configuracao("perguntarimprimircomprovantetef");
  if (presente(ViaCliente) &&
      (!pergunta ||
       TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Imprimir o Comprovante do TEF Via Cliente?"), TASimNao)))
    TFuncoesUteis::ImprimeTextoComprovanteTEF(ViaCliente);
  // The establishment's copy is left out on a till with PdvComandaTouch and in self-service mode;
  // the customer's copy above prints on those too. The conditions stand before the question so
  // that nobody is asked about a copy that will not print.
  const bool touch = bv::pdv::Estacao().Caixa().PdvComandaTouch;
  if (!touch && !TFuncoesUteis::ModoAutoAtendimento() && presente(ViaEstabelecimento) &&
      (!pergunta ||
       TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Imprimir o Comprovante do TEF Via Estabelecimento?"), TASimNao)))
    TFuncoesUteis::ImprimeTextoComprovanteTEF(ViaEstabelecimento);
}

void ImprimeGuiaPagamento(int codpgtomovimentoecf)
{
  auto q = Abre(&TDMPDVRelatorio::QGuiaPagamento, QStringLiteral("select v.ecf, v.numeronf, v.dataemisao, v.horasaida, fp.descricao, p.valorpago, "
                               "coalesce(fp.imprimiduasvias, false) as imprimiduasvias from pgtomovimentoecf p join venda "
                               "v on v.codvenda = p.codvenda join formapagamento fp on fp.codformapagamento = "
                               "p.codformapagamento where p.codpgtomovimentoecf = :p"),
                "p", codpgtomovimentoecf);
  if (q->IsEmpty()) return;
  TRolo r = Documento(QStringLiteral("frxGuiaPagamento"), QStringLiteral("GUIA INTERNA"), QStringLiteral("Guia Interna"));
  CaixaNF(r, *q);
  r.Par(QStringLiteral("Data :") + Data(*q, "dataemisao"), QStringLiteral("Hora :") + S(*q, "horasaida"));
  r.Par(QStringLiteral("Forma de Pagamento :"), S(*q, "descricao"));
  r.Valor(QStringLiteral("Valor :"), C(*q, "valorpago"), true);
  // The form of payment, not a setting of the till, decides on the second copy.
  Imprime(r, B(*q, "imprimiduasvias"));
}

// Prints the notes for the instalments of one payment line. The chain of remainders is checked for
// a loop first, then read in full, and the settings choose between two layouts: one slip that
// lists all the instalments, or one note per instalment.
void ImprimePromissoria(int codpgtomovimentoecf)
{
  ReabreConfiguracaoConexao();
  // The line's instalments and the remainders that followed their partial settlements; a chain that
  // leads back to itself is refused.
  const QString cadeia = QStringLiteral(
      "with recursive cadeia(cod, caminho, ciclo) as (select cr.codcontasarecebeer, array[cr.codcontasarecebeer], "
      "false from contasareceber cr where cr.codpgtomovimentoecf = :p union all select r.codcontasarecebeer, "
      "c.caminho || r.codcontasarecebeer, r.codcontasarecebeer = any(c.caminho) from cadeia c join contasareceber r on "
      "r.resto = c.cod where not c.ciclo) ");
  // resto holds the code of the account a remainder came from. If 10 was settled in part and left
  // 11, and 11 left 12, the walk gives 10, 11 and 12 with the paths {10}, {10,11} and {10,11,12}.
  // Were 10 itself marked as the remainder of 12, the walk would meet 10 again, find it in the
  // path, flag it and stop there. Without the path the recursion would not end.
  auto ciclo = Abre(&TDMPDVRelatorio::QCadeiaPromissoria, cadeia + QStringLiteral("select coalesce(bool_or(ciclo), false) as ciclo, min(cod) as cod from cadeia "
                                            "where ciclo"),
                    "p", codpgtomovimentoecf);
  // Checked before the roll is begun, so a loop leaves no half-printed note. The message names the
  // lowest account code at which a loop was noticed.
  if (B(*ciclo, "ciclo"))
    throw bv::Exception(QStringLiteral("As parcelas restantes da conta a receber %1 formam um ciclo; a promissória não "
                                       "foi impressa.").arg(S(*ciclo, "cod")));
  auto q = Abre(&TDMPDVRelatorio::QPromissoria, cadeia + QStringLiteral(
                    "select distinct v.numeronf, v.ecf, %1, cr.codcontasarecebeer, cr.documento, cr.dataemissao, "
                    "cr.datavencimento, cr.valor, cr.parcela, fp.descricao, coalesce(fp.imprimiduasvias, false) as "
                    "imprimiduasvias, pg.valorpago - coalesce(pg.troco, 0) as valorpg from cadeia k join contasareceber cr on cr.codcontasarecebeer = k.cod join venda v on "
                    "v.codvenda = cr.codvenda left join pgtomovimentoecf pg on pg.codpgtomovimentoecf = :p left join cliente cl on cl.codcliente = cr.codcliente left join cidade ci on "
                    "ci.codcidade = cl.codcidade left join formapagamento fp on fp.codformapagamento = "
                    "cr.codformapagamento order by fp.descricao, cr.codcontasarecebeer").arg(QLatin1String(kCamposCliente)),
                "p", codpgtomovimentoecf);
  if (q->IsEmpty()) return;
  const bool limite = Configuracao("pdvexibirlimiteclientepromissoria");
  // The limit wins over the balance: with both settings on, only the remaining limit is printed
  // and the report name gets ComLimite.
  const bool saldo = !limite && Configuracao("pdvexibirsaldodevedorpromissoria");
  const bool mod02 = Configuracao("pdvpromissoriaprazomod02");
  Currency disponivel, emaberto;
  if (limite || saldo) {
    // Asked once, for the customer of the first row; the amounts are then repeated on every note.
    // A null customer is looked up as 0.
    auto s = SaldoDisponivelCliente(q->FieldByName(u"codcliente").IsNull() ? 0 : q->FieldByName(u"codcliente").AsInteger());
    disponivel = C(*s, "disponivel");
    emaberto = C(*s, "emaberto");
  }
  // The name follows the settings: limit and the second layout together give
  // frxPromissoriaComLimiteMOD02, the balance alone gives frxPromissoriaComSaldo, and none of them
  // gives frxPromissoria.
  const QString nome = QStringLiteral("frxPromissoria") + (limite ? QStringLiteral("ComLimite") : saldo ? QStringLiteral("ComSaldo") : QString()) +
                       (mod02 ? QStringLiteral("MOD02") : QString());
  // Read now, while the cursor is on the first row: the loops below run it to the end before
  // Imprime needs the value.
  const bool duasVias = B(*q, "imprimiduasvias");
  auto extras = [&](TRolo& r) {
    if (limite) r.Valor(QStringLiteral("Limite Restante : "), disponivel);
    if (saldo) r.Valor(QStringLiteral("Saldo em Aberto : "), emaberto);
  };
  // This layout prints one slip for the whole payment. The customer, issue date and form come from
  // the first row, then each instalment gets a short section with its own signature and date line,
  // and the customer signs once more at the end.
  if (mod02) {
    TRolo r = Documento(nome, QStringLiteral("P R O M I S S Ó R I A"), QStringLiteral("Promissória"));
    CaixaNF(r, *q);
    DadosCliente(r, *q);
    r.Texto(QStringLiteral("DADOS PARCELAMENTO"), true, true);
    r.Par(QStringLiteral("Emissão : "), Data(*q, "dataemissao"));
    r.Par(QStringLiteral("Forma de Pagamento : "), S(*q, "descricao"));
    extras(r);
    for (; !q->Eof(); q->Next()) {
      r.Separador();
      r.Par(QStringLiteral("Parcela : ") + S(*q, "parcela"), QStringLiteral("Vencimento : ") + Data(*q, "datavencimento"));
      r.Valor(QStringLiteral("Valor da Parcela : "), C(*q, "valor"), true);
      r.Par(QStringLiteral("Ass.: ____________________"), QStringLiteral("Data : ___/___/____"));
    }
    AssinaturaCliente(r);
    Imprime(r, duasVias);
    return;
  }
  // The plain notes go on pages of 305 mm, the others on the endless roll.
  TRolo r = Documento(nome, QStringLiteral("P R O M I S S Ó R I A"), QStringLiteral("Promissória"), true, true, 77,
                      limite || saldo ? 0 : 305);
  // Documento has already laid the cut, title and company for the first note, so the loop repeats
  // them from the second on. Three instalments make one roll of three notes, each with its own
  // signature, sent to the printer in a single call. The logo stands on the first only.
  for (bool primeira = true; !q->Eof(); q->Next(), primeira = false) {
    if (!primeira) {
      r.Corte();
      r.Texto(QStringLiteral("P R O M I S S Ó R I A"), true, true, 10);
      BlocoEmitente(r);
    }
    CaixaNF(r, *q);
    DadosCliente(r, *q);
    r.Texto(QStringLiteral("DADOS PARCELAMENTO"), true, true);
    r.Par(QStringLiteral("Documento : "), S(*q, "documento"));
    r.Par(QStringLiteral("Parcela : "), S(*q, "parcela"));
    r.Par(QStringLiteral("Emissão : "), Data(*q, "dataemissao"));
    r.Par(QStringLiteral("Forma de Pagamento : "), S(*q, "descricao"));
    extras(r);
    r.Par(QStringLiteral("Vencimento : "), Data(*q, "datavencimento"));
    r.Valor(QStringLiteral("Valor da Parcela : "), C(*q, "valor"), true);
    AssinaturaCliente(r);
  }
  Imprime(r, duasVias);
}

void ImprimeCheque(int codpgtomovimentoecf)
{
  // One voucher per cheque, by the date it is good for. The customer comes by an inner join, so a
  // sale without one gives no row and the routine prints nothing. Contrast ImprimeGuiaCheque,
  // which joins the customer loosely.
  auto q = Abre(&TDMPDVRelatorio::QCheque, QStringLiteral("select ch.bandamagnetica, ch.bompara, ch.valor, v.numeronf, v.ecf, %1, "
                               "coalesce(fp.imprimiduasvias, false) as imprimiduasvias from cheque ch join pgtomovimentoecf "
                               "p on p.codpgtomovimentoecf = ch.codpgtomovimentoecf join formapagamento fp on "
                               "fp.codformapagamento = p.codformapagamento join venda v on v.codvenda = p.codvenda join "
                               "cliente cl on cl.codcliente = v.codcliente left join cidade ci on ci.codcidade = "
                               "cl.codcidade where ch.codpgtomovimentoecf = :p order by ch.bompara, ch.codcheque")
                    .arg(QLatin1String(kCamposCliente)),
                "p", codpgtomovimentoecf);
  if (q->IsEmpty()) return;
  // Kept before the loop moves the cursor past the last cheque.
  const bool duasVias = B(*q, "imprimiduasvias");
  TRolo r = Documento(QStringLiteral("frxCheque"), QStringLiteral("C H E Q U E "), QStringLiteral("Cheque"));
  for (bool primeira = true; !q->Eof(); q->Next(), primeira = false) {
    if (!primeira) {
      r.Corte();
      r.Texto(QStringLiteral("C H E Q U E "), true, true, 10);
      BlocoEmitente(r);
    }
    CaixaNF(r, *q);
    DadosCliente(r, *q);
    r.Texto(QStringLiteral("DADOS CHEQUE"), true, true);
    r.Par(QStringLiteral("B. Magnética: "), S(*q, "bandamagnetica"));
    r.Par(QStringLiteral("Bom Para: "), Data(*q, "bompara"));
    r.Valor(QStringLiteral("Valor: "), C(*q, "valor"), true);
    AssinaturaCliente(r);
  }
  Imprime(r, duasVias);
}

void ImprimeGuiaCheque(int codpgtomovimentoecf)
{
  // The customer is joined loosely, so a sale without one still gives its row, with blank customer
  // lines. The line must not be cancelled and its form of payment must be a cheque.
  auto q = Abre(&TDMPDVRelatorio::QGuiaCheque, QStringLiteral("select v.valortotalnf, v.ecf, v.numeronf, v.dataemisao, v.codcliente, cl.razaosocialnome, "
                               "cl.cnpjcpf, p.valorpago from pgtomovimentoecf p join formapagamento fp on "
                               "fp.codformapagamento = p.codformapagamento join venda v on v.codvenda = p.codvenda left "
                               "join cliente cl on cl.codcliente = v.codcliente where p.codpgtomovimentoecf = :p and not "
                               "coalesce(p.cancelado, false) and coalesce(fp.cheque, false)"),
                "p", codpgtomovimentoecf);
  // Printed without a cut line.
  TRolo r = Documento(QStringLiteral("frxGuiaCheque"), QStringLiteral("G U I A  C H E Q U E"),
                      QStringLiteral("Guia do Cheque"), false);
  CaixaNF(r, *q);
  r.Texto(QStringLiteral("DADOS CLIENTE"), true, true);
  r.Texto(S(*q, "razaosocialnome"));
  r.Par(QStringLiteral("CPF/CNPJ:") + S(*q, "cnpjcpf"), QStringLiteral("Cód.: ") + S(*q, "codcliente"));
  r.Texto(QStringLiteral("DADOS CHEQUE"), true, true);
  r.Valor(QStringLiteral("Valor NF..............:  "), C(*q, "valortotalnf"));
  r.Valor(QStringLiteral("Valor Cheque: "), C(*q, "valorpago"), true);
  Imprime(r);
}

void ImprimeGuiaPOS(int codpgtomovimentoecf)
{
  // valortotalnf is the total of the note and valorpago the amount of this line alone. A note of
  // 100.00 with 60.00 on the card machine shows 100.00 and then 60.00.
  auto q = Abre(&TDMPDVRelatorio::QGuiaPOS, QStringLiteral("select v.valortotalnf, v.ecf, v.numeronf, p.valorpago, p.nsu from pgtomovimentoecf p join "
                               "formapagamento fp on fp.codformapagamento = p.codformapagamento join venda v on v.codvenda "
                               "= p.codvenda where p.codpgtomovimentoecf = :p and not coalesce(p.cancelado, false) and "
                               "coalesce(fp.cartaopos, false)"),
                "p", codpgtomovimentoecf);
  // Printed without a cut line.
  TRolo r = Documento(QStringLiteral("frxGuiaPOS"), QStringLiteral("G U I A  P O S"), QStringLiteral("Guia POS"), false);
  CaixaNF(r, *q);
  r.Texto(QStringLiteral("DADOS CARTÃO"), true, true);
  r.Valor(QStringLiteral("Valor Total NF..............:  "), C(*q, "valortotalnf"));
  r.Valor(QStringLiteral("Valor Pago : "), C(*q, "valorpago"), true);
  r.Par(QStringLiteral("AUTORIZAÇÃO : "), S(*q, "nsu"));
  Imprime(r);
}

void ImprimeEntrega(int codvenda)
{
  auto q = Abre(&TDMPDVRelatorio::QEntrega, QStringLiteral("select v.numeronf, v.ecf, v.valortotalnf, v.informacaocomplementaradicional, v.entrega, "
                               "v.entrega_obs, v.entrega_volumes, ms.modelo, ms.serie, cl.pontoreferencia, %1 from venda v "
                               "join modeloserie ms on ms.codmodeloserie = v.codmodeloserie left join cliente cl on "
                               "cl.codcliente = v.codcliente left join cidade ci on ci.codcidade = cl.codcidade where "
                               "v.codvenda = :codvenda").arg(QLatin1String(kCamposCliente)),
                "codvenda", codvenda);
  // Any sale can be passed in; one that is not a delivery ends here, before the settings are read.
  if (q->IsEmpty() || !B(*q, "entrega")) return;
  ReleConfiguracao("pdvimprimirguiaentrega");
  ReleConfiguracao("guiacontroleentrega");
  if (Configuracao("pdvimprimirguiaentrega")) {
    TRolo r = Documento(QStringLiteral("frxEntrega"), QStringLiteral("E N T R E G A"), QStringLiteral("Entrega"));
    CaixaNF(r, *q);
    DadosCliente(r, *q);
    // Each optional line prints only when its field holds more than blanks, so a delivery without
    // notes has no empty labels.
    const std::pair<const char*, const char*> opcionais[] = {{"Ponto de Referência: ", "pontoreferencia"},
                                                             {"Observação: ", "informacaocomplementaradicional"},
                                                             {"Obs Entrega: ", "entrega_obs"},
                                                             {"Volumes: ", "entrega_volumes"}};
    for (const auto& [rotulo, campo] : opcionais)
      if (!S(*q, campo).trimmed().isEmpty()) r.Texto(QString::fromUtf8(rotulo) + S(*q, campo));
    r.Texto(QStringLiteral("Declaro ter recebido os Itens Referente a Nfc-e de Número : ") + S(*q, "numeronf") +
            QStringLiteral(", Modelo : ") + S(*q, "modelo") + QStringLiteral(", Série : ") + S(*q, "serie"));
    AssinaturaCliente(r);
    Imprime(r);
  }
  // The control slip does not depend on the ticket above: the two settings are separate, so a
  // delivery may print both, either or neither. It has its own roll and is signed by the delivery
  // person instead of the customer.
  if (Configuracao("guiacontroleentrega")) {
    TRolo r = Documento(QStringLiteral("frxEntregaControle"), QStringLiteral("E N T R E G A"), QStringLiteral("Controle da Entrega"));
    CaixaNF(r, *q);
    r.Texto(QStringLiteral("DADOS ENTREGA"), true, true);
    r.Valor(QStringLiteral("Valor Total:"), C(*q, "valortotalnf"), true);
    r.Texto(QStringLiteral("Cliente: ") + S(*q, "razaosocialnome"));
    AssinaturaCliente(r, QStringLiteral("Assinatura Entregador"));
    Imprime(r);
  }
}

void ImprimeTrocoSolidario(int codvenda)
{
  // Uses the settings row as the station holds it. Within ImprimeRelatoriosVenda the settings were
  // read just before.
  if (!Configuracao("pdvgerencialtrocosolidario")) return;
  // The change is summed over the sale's payment lines that are not cancelled, and valoroperacao
  // comes from the till operation tied to the sale. Lines with 2.00 and 1.50 of change and an
  // operation of 1.50 print 3.50, 1.50 and a remaining change of 2.00. A sale without the
  // trocosolidario flag gives no row.
  auto q = Abre(&TDMPDVRelatorio::QTrocoSolidario, QStringLiteral("select v.numeronf, c.numerocaixa, o.valoroperacao, v.dataemisao, v.ecf, "
                               "sum(coalesce(p.troco, 0)) as trocovenda from venda v join caixa c on c.codcaixa = "
                               "v.codcaixa join operadordecaixa o on o.codvenda = v.codvenda join pgtomovimentoecf p on "
                               "p.codvenda = v.codvenda and not coalesce(p.cancelado, false) where v.codvenda = :codvenda "
                               "and coalesce(v.trocosolidario, false) group by 1, 2, 3, 4, 5"),
                "codvenda", codvenda);
  if (q->IsEmpty()) return;
  TRolo r = Documento(QStringLiteral("frxTrocoSolidario"), QStringLiteral("T R O C O  S O L I D Á R I O"), QStringLiteral("Troco Solidário"));
  CaixaNF(r, *q);
  r.Par(QStringLiteral("Data :"), Data(*q, "dataemisao"));
  r.Valor(QStringLiteral("Troco da Venda : "), C(*q, "trocovenda"));
  r.Valor(QStringLiteral("Troco Solidário :"), C(*q, "valoroperacao"));
  r.Valor(QStringLiteral("Troco Restante :"), C(*q, "trocovenda") - C(*q, "valoroperacao"), true);
  Imprime(r);
}

void ImprimeComprovanteFarmaciaPopular(int codvenda)
{
  auto q = Abre(&TDMPDVRelatorio::QGerencialFP, QStringLiteral("select cupomvinculadofp from venda where codvenda = :codvenda"), "codvenda", codvenda);
  const QString texto = S(*q, "cupomvinculadofp");
  if (texto.trimmed().isEmpty()) return;
  // Two copies, each on a report made anew from the card receipt's layout. That layout must
  // contain an object named ComprovanteTEF, since the pointer found is used without a test. Only
  // the name, title and text are changed.
  for (int via = 0; via < 2; ++via) {
    bv::report::Relatorio r = TFuncoesUteis::RelatorioComprovanteTEF();
    r.Nome = QStringLiteral("frxFarmaciaPopular");
    r.Titulo = QStringLiteral("Comprovante Farmácia Popular");
    r.ObjetoPorNome(QStringLiteral("ComprovanteTEF"))->Texto = texto;
    TFuncoesUteis::ImprimeRelatorio(r);
  }
}

void ImprimeGuiaRetiradaProducao(int codvenda)
{
  // Stops before the question is put, so a call without a sale does not bother the operator.
  if (codvenda <= 0) return;
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Imprimir Guia Retirada / Produção?"), TASimNao)) return;
  auto v = Abre(&TDMPDVRelatorio::QVenda, QStringLiteral("select codvenda, sequenciadiaria, dataemisao, horasaida, informacaocomplementaradicional "
                               "from venda where codvenda = :codvenda"),
                "codvenda", codvenda);
  // Main items only: rows whose statusatualizado is null, with a product flagged for the
  // production guide and no sequenciaprincipal. The add-ons come from the next query, which does
  // not look at the product's flag.
  auto itens = Abre(&TDMPDVRelatorio::QProdutoVenda, QStringLiteral("select pv.quantidade, p.descricao, pv.sequencia from produtovenda pv join produto p on "
                                   "p.codproduto = pv.codproduto where pv.codvenda = :codvenda and pv.statusatualizado is "
                                   "null and coalesce(p.imprimirguiaproducaopdv, false) and coalesce(pv.sequenciaprincipal, "
                                   "0) = 0 order by pv.sequencia"),
                    "codvenda", codvenda);
  auto adicionais = Abre(&TDMPDVRelatorio::QProdutoVendaAdicional, QStringLiteral("select p.descricao, pv.sequenciaprincipal from produtovenda pv join produto p on "
                                        "p.codproduto = pv.codproduto where pv.codvenda = :codvenda and pv.statusatualizado "
                                        "is null and pv.sequenciaprincipal > 0 order by pv.sequencia"),
                         "codvenda", codvenda);
  auto cabecalho = [&](const QString& nome, const QString& titulo, const QString& legenda) {
    TRolo r = Documento(nome, titulo, legenda, false, false, 72);
    // Documento was called without logo and cut, so its bands are the title at 0, the company name
    // at 1 and the CNPJ at 2. Switching either on, or adding a line to the emitter block, would
    // shift the positions and remove the wrong line.
    r.Relatorio.Bandas.erase(r.Relatorio.Bandas.begin() + 2); // no CNPJ line: the company name only
    r.Texto(S(*v, "codvenda") + QStringLiteral(" / ") + S(*v, "sequenciadiaria"), true, true, 14);
    r.Texto(Data(*v, "dataemisao") + QStringLiteral(" ") + S(*v, "horasaida"), true);
    return r;
  };
  // The pick-up slip consists of the header alone: title, company, sale code with the day's
  // sequence, date and time. It goes out before the production guide is built.
  TRolo retirada = cabecalho(QStringLiteral("frxRetirada"), QStringLiteral("R E T I R A D A"), QStringLiteral("Guia de Retirada"));
  Imprime(retirada);
  using L = TLinhaItemProducao;
  // Read once into memory because the list is searched again for every item. An item with sequence
  // 3 is followed by the add-ons whose sequenciaprincipal is 3. An add-on whose main item is not
  // on the production list matches nothing and is not printed.
  const auto lidosAdicionais = bv::LeLinhas<L>(*adicionais, {&L::Descricao, &L::Sequenciaprincipal});
  const bool comAdicional = !lidosAdicionais.empty();
  TRolo r = cabecalho(comAdicional ? QStringLiteral("frxProducaoComAdicional") : QStringLiteral("frxProducaoSemAdicional"),
                      QStringLiteral("P R O D U Ç Ã O"), QStringLiteral("Guia de Produção"));
  r.Texto(QStringLiteral("PRODUTOS"), true, true);
  r.Colunas({QStringLiteral("QTD   Descrição")}, true);
  for (const L& i : bv::LeLinhas<L>(*itens, {&L::Quantidade, &L::Descricao, &L::Sequencia})) {
    r.Texto(bv::FormatFloat(QStringLiteral("0.###"), i.Quantidade) + QStringLiteral("   ") + i.Descricao);
    for (const L& a : lidosAdicionais)
      if (a.Sequenciaprincipal == i.Sequencia) r.Texto(a.Descricao, false, false, 8, {}, 5);
  }
  if (!S(*v, "informacaocomplementaradicional").trimmed().isEmpty()) r.Texto(S(*v, "informacaocomplementaradicional"));
  ReleConfiguracao("guiaproducaopdv");
  // Taken after the re-read, so that a printer name just changed is used. A missing row or a null
  // passes an empty name to Imprime, the same as the pick-up slip, which names no printer.
  bv::db::Field* impressora = CampoConfiguracao("guiaproducaopdv");
  Imprime(r, false, impressora && !impressora->IsNull() ? impressora->AsString() : QString());
}

void ImprimeCupomDeTroca(int codcupomdetroca)
{
  // parte is filled only for a coupon that covers part of its item. With 5 units sold and
  // quantidadetroca 2 it is 2 and the quantity line prints; with 5 of 5, with 0, or with the sale
  // item not found it is null and the line is left out.
  auto q = Abre(&TDMPDVRelatorio::QCupomDeTroca, QStringLiteral("select ct.codcupomdetroca, v.ecf, v.numeronf, v.dataemisao, ct.codproduto, "
                               "p.descricao, case when ct.quantidadetroca > 0 and ct.quantidadetroca < "
                               "pv.quantidade then ct.quantidadetroca end as parte from cupomdetroca ct "
                               "join venda v on v.codvenda = ct.codvenda join produto p on p.codproduto = "
                               "ct.codproduto left join produtovenda pv on pv.sequencia = ct.sequencia "
                               "where ct.codcupomdetroca = :c"),
                "c", codcupomdetroca);
  if (q->IsEmpty()) return;
  ReleConfiguracao("linhacupomtroca01");
  TRolo r = Documento(QStringLiteral("frxCupomDeTroca"), QStringLiteral("CUPOM DE TROCA"), QStringLiteral("Cupom de Troca"));
  r.Par(QStringLiteral("Nº do Caixa:"), S(*q, "ecf"));
  r.Par(QStringLiteral("VENDA ORIGINAL .......:"), S(*q, "numeronf"));
  r.Par(QStringLiteral("DATA VENDA ...............:"), Data(*q, "dataemisao"));
  r.Par(QStringLiteral("Nº CUPOM DE TROCA .:"), S(*q, "codcupomdetroca"), true);
  // The shop's three free lines; one without a field, null or blank takes no space on the coupon.
  for (bv::db::Field* f : {CampoConfiguracao("linhacupomtroca01"), CampoConfiguracao("linhacupomtroca02"),
                           CampoConfiguracao("linhacupomtroca03")})
    if (f && !f->IsNull() && !f->AsString().trimmed().isEmpty()) r.Texto(f->AsString(), true);
  r.Texto(QStringLiteral("DADOS PRODUTO"), true, true);
  r.Par(QStringLiteral("CÓDIGO........:"), S(*q, "codproduto"));
  r.Texto(QStringLiteral("DESCRIÇÃO :") + S(*q, "descricao"));
  // A coupon for part of its item says how many units it stands for.
  if (!q->FieldByName(QStringLiteral("parte")).IsNull())
    r.Par(QStringLiteral("QUANTIDADE....:"),
          bv::FormatFloat(QStringLiteral("0.####"), q->FieldByName(QStringLiteral("parte")).AsFloat()));
  Imprime(r);
}

// Prints the receipt for instalments just settled. The accounts received are read back from the
// database by their codes, so the settlement must already be stored and visible on this
// connection; of recebidas itself only the codes are used.
void ImprimeComprovanteRecebimento(int codcliente, const std::vector<TContaRecebida>& recebidas)
{
  ReabreConfiguracaoConexao();
  auto cliente = Abre(&TDMPDVRelatorio::QCliente, QStringLiteral("select %1 from cliente cl left join cidade ci on ci.codcidade = cl.codcidade where "
                                     "cl.codcliente = :c").arg(QLatin1String(kCamposCliente)),
                      "c", codcliente);
  // The codes travel as arrays of numbers.
  QStringList contas, vendas, pedidos;
  for (const TContaRecebida& c : recebidas) {
    contas << QString::number(c.Codcontasarecebeer);
    // A 0 means that the account came from no sale or no order. Those zeros must stay out of the
    // lists, because the item query below uses 0 as the filler for the key that a row does not
    // have.
    if (c.Codvenda != 0) vendas << QString::number(c.Codvenda);
    if (c.Codpedidovenda != 0) pedidos << QString::number(c.Codpedidovenda);
  }
  // Writes the codes as a PostgreSQL array literal: 7 and 9 become {7,9}. An empty list becomes
  // {}, which any() accepts and which matches nothing. One text parameter thus carries any number
  // of codes and the statement stays the same, as Consulta requires.
  auto lista = [](const QStringList& l) { return u'{' + l.join(u',') + u'}'; };
  // Only accounts with situacao '1' are listed. array_position returns them in the order of
  // recebidas instead of the order of their codes; the same parameter serves the filter and the
  // sort.
  Query& quitacao = Consulta(&TDMPDVRelatorio::QReciboQuitacao, QStringLiteral(
      "select cr.codcontasarecebeer, cr.documento, cr.valorrecebido, fp.descricao as formapagamento, cr.valorresto, "
      "cx.numerocaixa from contasareceber cr join formapagamento fp on fp.codformapagamento = "
      "cr.codformapagamentonorecebimento left join movimentoacumulado m on m.codmovimentoacumulado = "
      "cr.codmovimentoacumulado left join caixa cx on cx.codcaixa = m.codcaixa where cr.situacao = '1' and cr.codcontasarecebeer = any(cast(:contas as "
      "integer[])) order by array_position(cast(:contas as integer[]), cr.codcontasarecebeer)"));
  quitacao.ParamByName(u"contas").SetAsString(lista(contas));
  quitacao.Open();
  // What stays owed after the settlement: the open instalments, the remainder it made among them. An
  // instalment it closed without money is owed through that remainder, never counted itself.
  auto saldo = SaldoDisponivelCliente(codcliente);
  // The items need the setting and at least one sale or order among the accounts; with both lists
  // empty the query would find nothing.
  const bool itens = Configuracao("pdv_exibeitens_reciboquitacao") && !(vendas.isEmpty() && pedidos.isEmpty());

  TRolo r = Documento(QStringLiteral("frxReciboQuitacao"), QStringLiteral("R E C I B O"), QStringLiteral("Recibo de Quitação"));
  r.Par(QStringLiteral("Nº do Caixa:"), S(quitacao, "numerocaixa"));
  r.Par(QStringLiteral("Data / Hora :"), bv::DateTimeToStr(bv::Now()));
  DadosCliente(r, *cliente);
  r.Texto(QStringLiteral("DADOS QUITAÇÃO"), true, true);
  r.Colunas({QStringLiteral("Documento"), QStringLiteral("VALOR"), QStringLiteral("Resto")}, true);
  Currency total;
  QString forma;
  for (; !quitacao.Eof(); quitacao.Next()) {
    r.Colunas({S(quitacao, "documento"), TRolo::Moeda(C(quitacao, "valorrecebido")),
               TRolo::Moeda(C(quitacao, "valorresto"))});
    total += C(quitacao, "valorrecebido");
    // The form is overwritten on each pass, so the one printed under the total is that of the last
    // account listed.
    forma = S(quitacao, "formapagamento");
  }
  if (Configuracao("pdvsaldorestantereciboquitacao"))
    r.Valor(QStringLiteral("Restante em Aberto:"), C(*saldo, "emaberto"));
  r.Valor(QStringLiteral("Total Pago ..........:"), total, true);
  r.Par(QStringLiteral("Pago Em .............: "), forma);
  r.Colunas({QStringLiteral("Data       Produto"), QStringLiteral("Qtd."), QStringLiteral("Preço"), QStringLiteral("Total")},
            true);
  if (itens) {
    // Sales and orders are put in one list, each branch with 0 in the key it lacks. Rows of the
    // same day and product are then merged, and unitario is their average: 2 units for 20.00 and 1
    // for 13.00 give 3 units, 33.00 and 11.00. When the quantity or the total is not above zero
    // the price is 0, which also avoids dividing by zero. Surcharges and discounts are worked into
    // the total of sale items.
    Query& q = Consulta(&TDMPDVRelatorio::QRelItensQuitacao, QStringLiteral(
        "select datavenda, codproduto, descricao, sum(quantidade) as quantidade, sum(valortotal) as valortotal, case when "
        "sum(quantidade) > 0 and sum(valortotal) > 0 then sum(valortotal) / sum(quantidade) else 0 end as unitario from ("
        "select v.codvenda, 0 as codpedidovenda, v.dataemisao as datavenda, p.codproduto, p.descricao, "
        "coalesce(pv.quantidade, 0) as quantidade, coalesce(pv.valortotal, 0) + coalesce(pv.acrescimo, 0) - "
        "coalesce(pv.desconto, 0) as valortotal from produtovenda pv join venda v on v.codvenda = pv.codvenda join produto "
        "p on p.codproduto = pv.codproduto where pv.statusatualizado is null "
        "union all select 0, pp.codpedidovenda, pe.datapedido, p.codproduto, p.descricao, coalesce(pp.quantidade, 0), "
        "coalesce(pp.valortotal, 0) from produtopedidovenda pp join pedidovenda pe on pe.codpedidovenda = "
        "pp.codpedidovenda join produto p on p.codproduto = pp.codproduto) x where x.codvenda = any(cast(:vendas as "
        "integer[])) or x.codpedidovenda = any(cast(:pedidos as integer[])) group by datavenda, codproduto, descricao "
        "order by datavenda, descricao"));
    q.ParamByName(u"vendas").SetAsString(lista(vendas));
    q.ParamByName(u"pedidos").SetAsString(lista(pedidos));
    q.Open();
    for (const auto& i : bv::LeLinhas<TLinhaItemRecebimento>(q))
      r.Colunas({(i.Datavenda.HasValue() ? bv::DateToStr(i.Datavenda.Value()) : QString()) + QStringLiteral(" ") +
                     i.Descricao,
                 bv::FormatFloat(QStringLiteral("0.000"), i.Quantidade),
                 bv::FormatFloat(QStringLiteral("#,##0.00"), i.Unitario),
                 bv::FormatFloat(QStringLiteral("#,##0.00"), i.Valortotal)});
  }
  Imprime(r, Configuracao("pdvreceberduasvias"));
}

void ImprimeCupomPromocional(int codvenda)
{
  auto q = Abre(&TDMPDVRelatorio::QPromoCupom, QStringLiteral("select v.codvenda, v.numeronf, v.dataemisao, v.qtdcupompromocao, coalesce(v.codcliente, 0) as "
                               "codcliente, v.qtdimpressaocupompromorecibo, c.numerocaixa, pr.descricao, pr.obs, pr.logo, "
                               "coalesce(pr.promoreciboumcupomparacadavalorminimo, false) as umporvalor, cl.razaosocialnome, "
                               "cl.telefone from venda v join caixa c on c.codcaixa = v.codcaixa join promocao pr on "
                               "pr.codpromocao = v.codpromocao left join cliente cl on cl.codcliente = v.codcliente where "
                               "v.codvenda = :codvenda"),
                "codvenda", codvenda);
  if (q->IsEmpty()) return;
  const auto cupom = bv::LeLinha<TLinhaCupomPromocional>(*q);
  // At least one copy: a null leaves the default of 1, and a 0 or a negative number is raised to
  // 1. With 3, the loop builds and sends three separate rolls.
  const int vias = std::max(1, cupom.Qtdimpressaocupompromorecibo);
  for (int i = 0; i < vias; ++i) {
    TRolo r(QStringLiteral("frxPromoCupom"));
    r.Relatorio.Titulo = QStringLiteral("Cupom Promocional");
    r.Corte();
    r.Texto(S(*q, "descricao"), true, true, 10);
    Query e(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TDMPDVRelatorio")));
    // The same company row as in BlocoEmitente, but the number goes on the coupon without the
    // "CNPJ: " label.
    e.SetSQL(QStringLiteral("select razaosocial, cnpjcpf from emitente order by codemitente limit 1"));
    e.Open();
    r.Texto(S(e, "razaosocial"), true, true);
    r.Texto(S(e, "cnpjcpf"), true);
    r.Par(QStringLiteral("Nº do Caixa:"), S(*q, "numerocaixa"));
    r.Par(QStringLiteral("Nº NF:"), S(*q, "numeronf"));
    if (cupom.Codcliente >= 1) {
      r.Texto(QStringLiteral("CLIENTE"), true, true);
      r.Texto(QStringLiteral("Nome: ") + S(*q, "razaosocialnome"));
      r.Texto(QStringLiteral("Telefone: ") + S(*q, "telefone"));
    }
    const QByteArray& logo = cupom.Logo;
    // The promotion's picture gets a band of its own, added at this point so that it stands
    // between the customer and the promotion's text. Without a picture no band is added and no gap
    // is left.
    if (!logo.isEmpty()) {
      bv::report::Banda& b = r.Relatorio.Adiciona({QStringLiteral("MDLogoPromo"), bv::report::TipoBanda::DadosMestre, 30});
      b.Objetos.push_back(bv::report::Objeto::NovaImagem(QStringLiteral("LogoPromo"), {18, 1, 36, 28}, logo));
    }
    r.Texto(S(*q, "obs"));
    // The promotion's setting chooses the last line: when coupons are counted by minimum value it
    // is the note's number, otherwise the quantity from qtdcupompromocao.
    if (B(*q, "umporvalor")) r.Par(QStringLiteral("NF Nº: "), S(*q, "numeronf"), true);
    else r.Texto(S(*q, "qtdcupompromocao"), true, true, 10); // the number of coupons won
    Imprime(r);
  }
}

void ImprimeGuiaCancelamento(int codvenda)
{
  // Without pdvperguntaimprimircupom the guide prints unasked. With it, the second setting chooses
  // which of the two yes/no forms the question takes. Both are read as the station holds them.
  if (Configuracao("pdvperguntaimprimircupom") &&
      !TFuncoesUteis::ExibeMensagem(QStringLiteral("Imprimir NFC-e ?"),
                                    Configuracao("pdvperguntaimprimirdiretononao") ? TANaoSim : TASimNao))
    return;
  auto q = Abre(&TDMPDVRelatorio::QCancelamentoVenda, QStringLiteral("select v.codvenda, v.numeronf, v.ecf, v.valortotalnf, v.dataemisao, "
                               "v.justificativacancelamento, n.status from venda v join nfce n on n.codvenda = v.codvenda "
                               "where v.codvenda = :codvenda"),
                "codvenda", codvenda);
  // The heading of the guide is the status text of the sale's NFC-e, so it changes with the
  // document's state. There is no cut line.
  TRolo r = Documento(QStringLiteral("frxGuiaCancelamento"), S(*q, "status"), QStringLiteral("Guia de Cancelamento"), false);
  r.Par(QStringLiteral("Caixa : "), S(*q, "ecf"));
  r.Par(QStringLiteral("Nº NF :"), S(*q, "numeronf"));
  r.Par(QStringLiteral("Data Emissão : "), Data(*q, "dataemisao"));
  r.Valor(QStringLiteral("Valor Total:"), C(*q, "valortotalnf"), true);
  r.Texto(QStringLiteral("Motivo : ") + S(*q, "justificativacancelamento"));
  r.Espaco(8);
  r.Texto(QStringLiteral("______________________________________"), true);
  r.Texto(QStringLiteral("Assinatura do Operador"), true);
  Imprime(r);
}

// The till's own way to print an order: it may be switched off altogether, then may ask the
// operator, and takes the number of copies from the settings. ImprimePedidoVenda does none of this
// and prints at once, for callers that have already decided.
void ImprimePedidoPDV(int codvenda)
{
  ReleConfiguracao("naoimprimirpedido");
  if (Configuracao("naoimprimirpedido")) return;
  if (Configuracao("pdvperguntaimprimircupom") &&
      !TFuncoesUteis::ExibeMensagem(QStringLiteral("Imprimir Pedido?"),
                                    Configuracao("pdvperguntaimprimirdiretononao") ? TANaoSim : TASimNao))
    return;
  ImprimePedidoVenda(codvenda, Configuracao("pdvpedidoduasvidas"));
}

void ImprimePedidoVenda(int codvenda, bool DuasVias)
{
  // The item discounts and surcharges contained in the product total are undone for subtotal and
  // shown apart. descontoacrescimoproduto is a discount when negative and a surcharge when
  // positive. With products at 95.00, item discounts of 5.00 and -10.00 in that column, subtotal
  // is 100.00, desconto 15.00 and acrescimo 0. The item sums are an inner join, so an order whose
  // items all have a statusatualizado gives no row.
  auto v = Abre(&TDMPDVRelatorio::QVendaPedido, QStringLiteral(
                    "with it as (select codvenda, sum(coalesce(desconto, 0)) as d, sum(coalesce(acrescimo, 0)) as a, "
                    "sum(coalesce(descontoitem, 0)) as di, sum(coalesce(acrescimoitem, 0)) as ai from produtovenda where "
                    "codvenda = :codvenda and statusatualizado is null group by codvenda) "
                    "select v.codvenda, v.numeronf, v.dataemisao, v.horasaida, v.valortotalproduto, v.valorfrete, v.valorseguro, "
                    "v.valortotalnf, "
                    "v.trocovenda as troco, v.informacaocomplementaradicional, v.sequenciadiaria, c.numerocaixa, "
                    "coalesce(v.valortotalproduto, 0) + it.di - it.ai as subtotal, it.d + it.di + case when "
                    "coalesce(v.descontoacrescimoproduto, 0) <= 0 then -coalesce(v.descontoacrescimoproduto, 0) else 0 end "
                    "as desconto, it.a + it.ai + greatest(coalesce(v.descontoacrescimoproduto, 0), 0) as acrescimo, "
                    "cl.razaosocialnome, coalesce(v.codcliente, 0) as codcliente, cl.cnpjcpf, cl.logradouro, cl.numero, "
                    "cl.complemento, cl.bairro, cl.telefone, cl.celular, f.nome as operador, vd.nome as vendedor from venda v "
                    "join it on it.codvenda = v.codvenda left join caixa c on c.codcaixa = v.codcaixa left join cliente cl "
                    "on cl.codcliente = v.codcliente left join funcionario f on f.codfuncionario = v.codoperador left join "
                    "vendedor vd on vd.codvendedor = v.codvendedor where v.codvenda = :codvenda"),
                "codvenda", codvenda);
  // The roll is laid out by hand instead of through Documento: it is narrower, has no cut line,
  // and its header comes after the logo in the same order.
  TRolo r(QStringLiteral("frxPedido"), 72);
  r.Relatorio.Titulo = QStringLiteral("Pedido");
  {
    Query c(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TDMPDVRelatorio")));
    c.SetSQL(QStringLiteral("select pdvlogorelatorio from configuracao order by codconfiguracao limit 1"));
    c.Open();
    r.Logo(c.IsEmpty() ? QByteArray() : c.Fields(0).AsBytes());
  }
  Query e(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TDMPDVRelatorio")));
  e.SetSQL(QStringLiteral("select razaosocial, cnpjcpf from emitente order by codemitente limit 1"));
  e.Open();
  r.Texto(QStringLiteral("P E D I D O"), true, true, 10);
  r.Texto(S(e, "razaosocial"), true, true);
  r.Texto(QStringLiteral("CNPJ: ") + S(e, "cnpjcpf"), true);
  r.Par(QStringLiteral("Caixa:") + S(*v, "numerocaixa"), QStringLiteral("Pedido:") + S(*v, "numeronf"));
  r.Par(QStringLiteral("Data:") + Data(*v, "dataemisao"), S(*v, "horasaida"));
  r.Texto(QStringLiteral("Operador:") + S(*v, "operador"));
  r.Texto(QStringLiteral("Sequência:") + S(*v, "sequenciadiaria"));
  r.Texto(QStringLiteral("Vendedor:") + S(*v, "vendedor"));
  r.Texto(QStringLiteral("NÃO É DOCUMENTO FISCAL"), true, true);
  // The emptiness test comes first so that no field is read from a missing row. A customer code of
  // 0 means that the order has none, and the whole block is left out.
  if (!v->IsEmpty() && v->FieldByName(u"codcliente").AsInteger() > 0) {
    r.Texto(QStringLiteral("DADOS CLIENTE"), true, true);
    r.Texto(S(*v, "razaosocialnome"));
    r.Par(QStringLiteral("CPF/CNPJ: ") + S(*v, "cnpjcpf"), QStringLiteral("Cód.: ") + S(*v, "codcliente"));
    r.Texto(S(*v, "logradouro"));
    r.Texto(S(*v, "numero") + QStringLiteral(",  ") + S(*v, "complemento") + QStringLiteral(" - ") + S(*v, "bairro"));
    r.Texto(QStringLiteral("Tel: ") + S(*v, "telefone") + QStringLiteral(" Cel:  ") + S(*v, "celular"));
  }
  r.Texto(QStringLiteral("PRODUTOS"), true, true);
  r.Colunas({QStringLiteral("Cód. Descrição"), QStringLiteral("QTD"), QStringLiteral("Unt."), QStringLiteral("Total")}, true);
  ReleConfiguracao("pdvrelpedido_exibir_desconto");
  const bool exDesc = Configuracao("pdvrelpedido_exibir_desconto");
  const bool exAcr = Configuracao("pdvrelpedido_exibir_acrescimo");
  // Prices are put back to what they were before the item's own discount or surcharge. Two units
  // stored at 9.00 each, 18.00 in all, with descontoitem 2.00, come out as 10.00 each, 20.00 in
  // all and a discount of 2.00. The test on the quantity keeps a zero from being a divisor.
  auto itens = Abre(&TDMPDVRelatorio::QProdutoVendaPedido, QStringLiteral(
                        "select pv.codproduto, pv.codigobarra, p.descricao, p.unidademedida, pv.quantidade, "
                        "coalesce(pv.valorunitario, 0) + case when "
                        "coalesce(pv.descontoitem, 0) > 0 and pv.quantidade <> 0 then pv.descontoitem / pv.quantidade else "
                        "0 end - case when coalesce(pv.acrescimoitem, 0) > 0 and pv.quantidade <> 0 then pv.acrescimoitem / "
                        "pv.quantidade else 0 end as valorunitario, coalesce(pv.valortotal, 0) + coalesce(pv.descontoitem, "
                        "0) - coalesce(pv.acrescimoitem, 0) as valortotal, coalesce(pv.desconto, 0) + "
                        "coalesce(pv.descontoitem, 0) as desconto, coalesce(pv.acrescimo, 0) + coalesce(pv.acrescimoitem, 0) "
                        "as acrescimo, pv.infadprod from produtovenda pv join produto p on p.codproduto = pv.codproduto where "
                        "pv.codvenda = "
                        ":codvenda and pv.statusatualizado is null order by pv.sequencia"),
                    "codvenda", codvenda);
  for (; !itens->Eof(); itens->Next()) {
    // With its setting off, the discount or surcharge becomes zero here, which suppresses both its
    // own line and its part in the net value.
    const Currency d = exDesc ? C(*itens, "desconto") : Currency();
    const Currency a = exAcr ? C(*itens, "acrescimo") : Currency();
    r.Texto(S(*itens, "codproduto") + QStringLiteral(" ") + S(*itens, "descricao"));
    r.Colunas({QString(), bv::FormatFloat(QStringLiteral("0.###"), itens->FieldByName(u"quantidade").AsFloat()),
               bv::FormatMoney(C(*itens, "valorunitario")), bv::FormatMoney(C(*itens, "valortotal"))});
    if (d > Currency()) r.Valor(QStringLiteral("Desconto:"), d);
    if (a > Currency()) r.Valor(QStringLiteral("Acréscimo:"), a);
    // Net value from the gross total above: 20.00 less a discount of 2.00 prints 18.00. The line
    // appears only when there was something to subtract or add.
    if (d > Currency() || a > Currency()) r.Valor(QStringLiteral("Valor Líquido:"), C(*itens, "valortotal") - d + a);
  }
  r.Texto(QStringLiteral("TOTAIS"), true, true);
  r.Valor(QStringLiteral("Total Produtos.:"), C(*v, "subtotal"));
  r.Valor(QStringLiteral("Taxa Entrega....:"), C(*v, "valorfrete"));
  r.Valor(QStringLiteral("Acréscimo.........:"), C(*v, "acrescimo"));
  r.Valor(QStringLiteral("Desconto...........:"), C(*v, "desconto"));
  r.Valor(QStringLiteral("Total GERAL.....:"), C(*v, "valortotalnf"), true);
  r.Valor(QStringLiteral("Troco.................:"), C(*v, "troco"));
  r.Texto(QStringLiteral("PAGAMENTOS"), true, true);
  r.Colunas({QStringLiteral("F. PAGAMENTO"), QStringLiteral("Vlr. Pago"), QStringLiteral("Troco")}, true);
  // Cancelled payments are left out. The amount shown is the one before change: a payment of 50.00
  // with 8.00 of change prints 50.00 and 8.00 side by side.
  auto pg = Abre(&TDMPDVRelatorio::QPagamentoVendaPedido, QStringLiteral("select p.valorpago - coalesce(p.troco, 0) as valorpagamento, coalesce(p.troco, 0) as valortroco, "
                                "fp.descricao, p.valorpago from pgtomovimentoecf p "
                                "join formapagamento fp on fp.codformapagamento = p.codformapagamento where p.codvenda = "
                                ":codvenda and not coalesce(p.cancelado, false) order by p.codpgtomovimentoecf"),
                 "codvenda", codvenda);
  for (; !pg->Eof(); pg->Next())
    r.Colunas({S(*pg, "descricao"), bv::FormatMoney(C(*pg, "valorpago")), bv::FormatMoney(C(*pg, "valortroco"))});
  if (!S(*v, "informacaocomplementaradicional").trimmed().isEmpty()) r.Texto(S(*v, "informacaocomplementaradicional"));
  Imprime(r, DuasVias);
}

// Adds up one till's sales from D1 to D2, both ends included, in one row per status and form of
// payment. For a sale with an NFC-e the amount is what was paid less the change, so 50.00 with
// 8.00 back adds 42.00; without one it is the sale's total. The rows come back by status in
// descending order, then by description.
std::vector<TLinhaResumo> ResumoMovimentacao(TDate D1, TDate D2, int CodCaixa, bv::db::Connection* conexao)
{
  // Inner level: one row per sale and form of payment (the sale's key keeps equal sales apart).
  Query& QResumoMovimentacao = Consulta(&TDMPDVRelatorio::QResumoMovimentacao, QStringLiteral(
      "select status, descricao, numerocaixa, sum(valor) as sum, min(dataemisao) as datainicial, max(dataemisao) as "
      "datafinal from (select v.codvenda, coalesce(n.status, 'Não Transmitida')::varchar(25) as status, "
      "coalesce(fp.descricao, 'SEM PAGAMENTO')::varchar(41) as descricao, c.numerocaixa, v.dataemisao, case when "
      "n.codvenda is null then coalesce(max(v.valortotalnf), 0) else coalesce(sum(p.valorpago - coalesce(p.troco, 0)), 0) "
      "end as valor from venda v join caixa c on c.codcaixa = v.codcaixa left join pgtomovimentoecf p on p.codvenda = "
      "v.codvenda left join formapagamento fp on fp.codformapagamento = p.codformapagamento left join nfce n on "
      "n.codvenda = v.codvenda where v.codcaixa = :codcaixa and v.dataemisao between :d1 and :d2 and p.cancelado = "
      "false group by v.codvenda, n.codvenda, n.status, fp.descricao, c.numerocaixa, v.dataemisao) x group by status, "
      "descricao, numerocaixa order by status desc, descricao"));
  // Has to follow Consulta, which has just put the dataset on the default connection, and come
  // before Open. The caller's connection holds for this run alone.
  if (conexao) QResumoMovimentacao.SetConnection(conexao);
  QResumoMovimentacao.ParamByName(u"codcaixa").SetAsInteger(CodCaixa);
  QResumoMovimentacao.ParamByName(u"d1").SetAsDate(D1);
  QResumoMovimentacao.ParamByName(u"d2").SetAsDate(D2);
  QResumoMovimentacao.Open();
  std::vector<TLinhaResumo> r;
  for (Query& q = QResumoMovimentacao; !q.Eof(); q.Next())
    r.push_back({S(q, "status"), S(q, "descricao"), S(q, "numerocaixa"), C(q, "sum")});
  return r;
}

// Builds the summary without printing it, from rows that may come from anywhere. The footer is
// already on the report returned, which is why ImprimeResumoMovimentacao passes it straight to
// ImprimeRelatorio and not through Imprime, which would add another.
bv::report::Relatorio RelatorioResumoMovimentacao(const std::vector<TLinhaResumo>& linhas, const QString& DataInicial,
                                                  const QString& DataFinal)
{
  TRolo r(QStringLiteral("frxResumoMovimentacao"), 77, 150);
  r.Relatorio.Titulo = QStringLiteral("Resumo de Movimentação");
  r.Texto(QStringLiteral("R E S U M O   D E  M O V I M E N T A Ç Ã O"), true, true, 9);
  Query e(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TDMPDVRelatorio")));
  e.SetSQL(QStringLiteral("select razaosocial, cnpjcpf from emitente order by codemitente limit 1"));
  e.Open();
  r.Texto(S(e, "razaosocial"), true, true);
  r.Texto(QStringLiteral("CNPJ: ") + S(e, "cnpjcpf"), true);
  r.Par(QStringLiteral("Data Inicial:"), DataInicial);
  r.Par(QStringLiteral("Data Final:"), DataFinal);
  // Taken from the first row, which is enough because ResumoMovimentacao reads a single till.
  // Without rows the number stays blank and the total prints as zero.
  r.Par(QStringLiteral("Número do Caixa:"), linhas.empty() ? QString() : linhas.front().Numerocaixa);
  r.Separador();
  r.Colunas({QStringLiteral("Status  Pagamentos"), QStringLiteral("Total")}, true);
  Currency total;
  for (const TLinhaResumo& l : linhas) {
    r.Colunas({l.Status + QStringLiteral("  ") + l.Descricao, TRolo::Moeda(l.Soma)});
    total += l.Soma;
  }
  r.Separador();
  r.Valor(QStringLiteral("Total Geral:"), total, true);
  r.Rodape();
  // r is local, but its member would be copied by a plain return; the move hands the bands over
  // instead.
  return std::move(r.Relatorio);
}

// D1 and D2 choose the sales, while DataInicial and DataFinal are only texts printed on the slip.
// Nothing here compares them, so the caller has to pass texts that match the dates.
void ImprimeResumoMovimentacao(TDate D1, TDate D2, int CodCaixa, const QString& DataInicial, const QString& DataFinal)
{
  bv::report::Relatorio r = RelatorioResumoMovimentacao(ResumoMovimentacao(D1, D2, CodCaixa), DataInicial, DataFinal);
  TFuncoesUteis::ImprimeRelatorio(r);
}

void AbreRelMovimentacaoGeral(int codcaixa)
{
  // The window's rules object is local and ends with this call. The till code must be set before
  // MostrarJanela, which receives the object.
  TRelMovimentacaoGeralRegras r;
  r.CodCaixa = codcaixa;
  bv::ui::GetPresenter()->MostrarJanela(r);
}

} // namespace bv::relatorios
