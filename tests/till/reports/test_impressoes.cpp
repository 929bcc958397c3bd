// The end-of-sale printouts over a table of payment mixes (exactly the documents each mix needs, once, in
// ascending order of the amounts paid), the promissory note's remainder chain, and the general movement
// summary of a till.
#include "ambiente_relatorios.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLog.h"
#include "support/fakes/bvFakeCups.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/reports/uFuncoesPDVRelatorio.h"
#include "till/reports/uJanelasRelatorios.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>

#include <algorithm>

namespace test_impressoes {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

using namespace relatoriosteste;
namespace r = bv::relatorios;

// Fixture for printing the documents of sale 10. Its set-up leaves the sale without payment lines,
// so a test decides by its own inserts which documents are due. Tests read back the names of the
// printed documents from nomes, their text from textos, and the questions put to the user from
// presenter->vistos. These collections grow with each call, so a test that prints more than once
// clears them in between.
class Impressoes : public AmbienteRelatorios {
protected:
  void SetUp() override
  {
    // The base set-up has to run first: the statements below update sale 10 and the configuracao
    // row instead of inserting them, and an update that finds no row changes nothing and reports
    // no error.
    AmbienteRelatorios::SetUp();
    // Leaves sale 10 with customer 70, no payments and card printing on. Result 1 is an approval
    // and result 2 a cancellation, each with its own wording for the customer's copy and the
    // shop's. Four distinct texts let a test tell from the printed words alone which result and
    // which copy came out.
    Executa("delete from pgtomovimentoecf where codvenda = 10; update venda set codcliente = 70 where codvenda = 10;"
            "update configuracao set tefip = true;"
            "insert into respostatef (codrespostatef, imagemcomprovante1avia, imagemcomprovante2avia) values "
            "(1, 'VIA CLIENTE APROVADA', 'VIA LOJA APROVADA'), (2, 'CANCELAMENTO CLIENTE', 'CANCELAMENTO LOJA');");
    // Comes after the update of configuracao, because the station holds settings rows it has read
    // earlier. Tests that change a setting and then finish the sale repeat this call after their
    // own update.
    ReabreConfiguracao();
  }
};

// Runs one table of payment mixes through the finishing of sale 10. For each case the rows are put
// back to a neutral state, the case's statements add its payments and settings, and the printed
// names are compared as a whole list. A document too many, one too few, a repeat or a changed
// order all fail the case.
TEST_F(Impressoes, EachPaymentMixPrintsExactlyItsDocuments)
{
  // One payment mix. The name is only shown when a check fails; the other members are the database
  // state to create, the flag to pass and the outcome expected.
  struct Caso {
    const char* nome;
    // May hold several statements separated by semicolons. It runs after the reset, so it states
    // just what differs from the neutral state. Where cheques or receivables must hang on a
    // payment line, the line gets a fixed codpgtomovimentoecf, such as 602, that the later inserts
    // can refer to.
    const char* sql; // payment lines of sale 10 and whatever they need
    // Handed on as the second argument of ImprimeRelatoriosVenda. The same card line prints two
    // slips with true and nothing with false, even though the shop's tefip setting is on in both
    // cases.
    bool tef;
    // The names in printing order; an empty list means that nothing may be printed. A card line
    // with both copies appears as two ComprovanteTEF entries, as each copy is a document of its
    // own.
    QStringList documentos;
  } casos[] = {
      {"cash only", "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago) values (10, 1, 'Dinheiro', 80)",
       true, {}},
      {"payment guide", "update formapagamento set pdvimprimiguiapagamento = true where codformapagamento = 2;"
                        "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago) values (10, 2, 'Vale', 80)",
       true, {"frxGuiaPagamento"}},
      {"on account", "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, prazo) "
                     "values (601, 10, 5, 'Crediário', 80, true);"
                     "insert into contasareceber (codcliente, codvenda, codpgtomovimentoecf, documento, parcela, valor, "
                     "datavencimento, codformapagamento, situacao) values (70, 10, 601, '41/1', '1/2', 40, current_date + 30, 5, '0'), "
                     "(70, 10, 601, '41/2', '2/2', 40, current_date + 60, 5, '0')",
       true, {"frxPromissoria"}},
      {"notes switched off", "update configuracao set naoimprimipromissoriapdv = true;"
                             "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, "
                             "valorpago, prazo) values (611, 10, 5, 'Crediário', 80, true);"
                             "insert into contasareceber (codcliente, codvenda, codpgtomovimentoecf, documento, parcela, "
                             "valor, datavencimento, codformapagamento, situacao) values (70, 10, 611, '41/1', '1/1', 80, "
                             "current_date + 30, 5, '0')",
       true, {}},
      {"cheque and POS, smaller first", "update formapagamento set cheque = true where codformapagamento = 4;"
                                        "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, "
                                        "valorpago, cheque, guiacheque) values (602, 10, 4, 'Cheque', 70, true, true);"
                                        "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, cartaopos, "
                                        "nsu) values (10, 8, 'Cartão POS', 10, true, '123456');"
                                        "insert into cheque (codpgtomovimentoecf, bandamagnetica, bompara, valor) values "
                                        "(602, '<00100011<0000000012>123456789012:', current_date + 15, 70)",
       true, {"frxGuiaPOS", "frxCheque", "frxGuiaCheque"}},
      {"card", "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, tef, codrespostatef) "
               "values (10, 3, 'Cartão Débito', 80, true, 1)",
       true, {"ComprovanteTEF", "ComprovanteTEF"}},
      {"card whose customer copy is only blanks: the shop's alone",
       "insert into respostatef (codrespostatef, imagemcomprovante1avia, imagemcomprovante2avia) values "
       "(4, '  \n ', 'VIA LOJA APROVADA');"
       "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, tef, codrespostatef) "
       "values (10, 3, 'Cartão Débito', 80, true, 4)",
       true, {"ComprovanteTEF"}},
      {"card with the shop's TEF off", "update configuracao set tefip = false;"
                                       "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, "
                                       "valorpago, tef, codrespostatef) values (10, 3, 'Cartão Débito', 80, true, 1)",
       true, {}},
      {"card without the till's flag", "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, tef, "
                                       "codrespostatef) values (10, 3, 'Cartão Débito', 80, true, 1)",
       false, {}},
      {"cancelled card line", "update formapagamento set pdvimprimiguiapagamento = true where codformapagamento = 3;"
                              "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, tef, prazo, "
                              "cancelado, codrespostatef, codrespostatefcancelamento) values (10, 3, 'Cartão Débito', 80, true, "
                              "true, true, 1, 2)",
       true, {"ComprovanteTEF", "ComprovanteTEF"}},
      {"card whose slip another road printed (the start that confirmed it)",
       "update respostatef set comprovanteimpresso = localtimestamp where codrespostatef = 1;"
       "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, tef, codrespostatef) "
       "values (10, 3, 'Cartão Débito', 80, true, 1)",
       true, {}},
      {"cancelled card line whose approval slip was printed", "update respostatef set comprovanteimpresso = "
                                                              "localtimestamp where codrespostatef = 1;"
                                                              "insert into pgtomovimentoecf (codvenda, codformapagamento, "
                                                              "formapagamento, valorpago, tef, cancelado, codrespostatef, "
                                                              "codrespostatefcancelamento) values (10, 3, 'Cartão Débito', "
                                                              "80, true, true, 1, 2)",
       true, {"ComprovanteTEF", "ComprovanteTEF"}},
      {"delivery", "update venda set entrega = true, entrega_obs = 'Portão azul' where codvenda = 10;"
                   "update configuracao set guiacontroleentrega = true; update configuracao2 set pdvimprimirguiaentrega = true",
       true, {"frxEntrega", "frxEntregaControle"}},
      {"delivery: the courier's ticket alone", "update venda set entrega = true where codvenda = 10;"
                                              "update configuracao set guiacontroleentrega = true",
       true, {"frxEntregaControle"}},
      {"on account and cheque on one line: notes first", "update formapagamento set cheque = true where codformapagamento = 4;"
                                                        "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, "
                                                        "codformapagamento, formapagamento, valorpago, prazo, cheque) values "
                                                        "(603, 10, 4, 'Cheque', 80, true, true);"
                                                        "insert into contasareceber (codcliente, codvenda, codpgtomovimentoecf, "
                                                        "documento, parcela, valor, datavencimento, codformapagamento, situacao) "
                                                        "values (70, 10, 603, '41/1', '1/1', 80, current_date + 30, 4, '0');"
                                                        "insert into cheque (codpgtomovimentoecf, bandamagnetica, bompara, valor) "
                                                        "values (603, '<001>', current_date + 30, 80)",
       true, {"frxPromissoria", "frxCheque"}},
      {"payment guide and notes on one line: the guide first",
       "update formapagamento set pdvimprimiguiapagamento = true where codformapagamento = 5;"
       "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, prazo) "
       "values (609, 10, 5, 'Crediário', 80, true);"
       "insert into contasareceber (codcliente, codvenda, codpgtomovimentoecf, documento, parcela, valor, "
       "datavencimento, codformapagamento, situacao) values (70, 10, 609, '41/1', '1/1', 80, current_date + 30, 5, '0')",
       true, {"frxGuiaPagamento", "frxPromissoria"}},
      {"the larger line entered first: the smaller prints first",
       "update formapagamento set pdvimprimiguiapagamento = true where codformapagamento = 2;"
       "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, "
       "cartaopos) values (610, 10, 2, 'Vale', 70, false), (611, 10, 8, 'Cartão POS', 10, true)",
       true, {"frxGuiaPOS", "frxGuiaPagamento"}},
      {"on account without its receivables", "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, "
                                             "valorpago, prazo) values (10, 5, 'Crediário', 80, true)",
       true, {}},
      {"cheque of a sale without customer: the guide only", "update venda set codcliente = null where codvenda = 10;"
                                                            "update formapagamento set cheque = true where codformapagamento = 4;"
                                                            "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, "
                                                            "codformapagamento, formapagamento, valorpago, cheque, guiacheque) "
                                                            "values (604, 10, 4, 'Cheque', 80, true, true);"
                                                            "insert into cheque (codpgtomovimentoecf, bandamagnetica, bompara, "
                                                            "valor) values (604, '<001>', current_date + 15, 80)",
       true, {"frxGuiaCheque"}},
      {"guides of a form without their flags are still printed", "insert into pgtomovimentoecf (codvenda, codformapagamento, "
                                                                 "formapagamento, valorpago, guiacheque, cartaopos) values "
                                                                 "(10, 2, 'Vale', 80, true, true)",
       true, {"frxGuiaCheque", "frxGuiaPOS"}},
      {"card whose result row is missing", "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, "
                                           "valorpago, tef, codrespostatef) values (10, 3, 'Cartão Débito', 80, true, 99)",
       true, {}},
      {"a line without a form of payment prints none of its documents",
       "update formapagamento set pdvimprimiguiapagamento = true;"
       "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, guiacheque, cartaopos) "
       "values (10, null, 'Sem forma', 80, true, true)",
       true, {}},
      {"nothing at all", "update configuracao2 set naoimprimircomprovantetef = true; update venda set entrega = true;"
                         "update configuracao set guiacontroleentrega = true;"
                         "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, prazo) "
                         "values (10, 5, 'Crediário', 80, true)",
       true, {}},
  };
  // Cases run in the order listed against one database. Rows a case adds to respostatef stay, so a
  // case that needs another result takes a code of its own, as the one with the blank customer
  // copy does with 4.
  for (const Caso& c : casos) {
    // Undoes what an earlier case may have changed. Without it the notes switched off in one case
    // would stay off in the next, and the sale whose customer was removed would go on without one.
    // Receivables and cheques are deleted before the payment lines they refer to. Clearing
    // comprovanteimpresso matters for the card cases, because a live line whose result carries
    // that time prints no slip.
    Executa("delete from contasareceber; delete from cheque; delete from pgtomovimentoecf where codvenda = 10;"
            "update venda set entrega = false, entrega_obs = null, codcliente = 70 where codvenda = 10;"
            "update formapagamento set pdvimprimiguiapagamento = false, cheque = false;"
            "update configuracao set naoimprimipromissoriapdv = false, guiacontroleentrega = false, tefip = true;"
            "update configuracao2 set naoimprimircomprovantetef = false, pdvimprimirguiaentrega = false;"
            "update respostatef set comprovanteimpresso = null;");
    // The order of these steps matters: reset, then the case's own rows and settings, then
    // reopening the configuration so that the settings just written are the ones the finishing
    // works with.
    Executa(c.sql);
    ReabreConfiguracao();
    nomes.clear();
    textos.clear();
    // A fresh recorder for each case, created just before the call, so that etapas holds the steps
    // of this finishing alone. Three steps are expected even when no document comes out. The
    // exception is the case that sets naoimprimircomprovantetef: there the finishing stops before
    // its first step, and so the delivery ticket that is switched on in the same case does not
    // print either.
    bvtest::LogGravado log;
    r::ImprimeRelatoriosVenda(10, c.tef);
    // Lines are taken by amount: a cheque of 70 entered before a POS payment of 10 still gives
    // frxGuiaPOS, frxCheque, frxGuiaCheque. Within one line the cases fix the payment guide before
    // the notes, the notes before the cheque voucher, the voucher before the cheque guide and the
    // cheque guide before the POS guide. A cancelled card line yields its two slips and nothing
    // else, although its form asks for a guide and the line is marked prazo.
    EXPECT_EQ(nomes, c.documentos) << c.nome;
    // The performance log's steps, unless nothing is printed at all.
    if (c.documentos.isEmpty() && QString::fromUtf8(c.sql).contains(QStringLiteral("naoimprimircomprovantetef")))
      EXPECT_TRUE(log.etapas.isEmpty()) << c.nome;
    else
      EXPECT_EQ(log.etapas, (QStringList{"    ImprimeRelatoriosVenda: consulta pagamentos",
                                         "    ImprimeRelatoriosVenda: guias/promissorias/comprovante TEF por pagamento",
                                         "    ImprimeRelatoriosVenda: entrega + troco solidario + farmacia + guia retirada"}))
          << c.nome;
  }
  // The last delivery case's ticket carries the customer and the note.
  Executa("delete from pgtomovimentoecf where codvenda = 10; update venda set entrega = true, entrega_obs = 'Portão azul' "
          "where codvenda = 10; update configuracao2 set naoimprimircomprovantetef = false, pdvimprimirguiaentrega = true;"
          "update configuracao set guiacontroleentrega = false");
  // The courier's ticket was switched off in the update above, so the direct call below has one
  // document to print and the text under test is sure to be the first entry.
  ReabreConfiguracao();
  textos.clear();
  r::ImprimeEntrega(10);
  ASSERT_EQ(textos.size(), 1);
  // The strings cover four sources at once: the title, the customer's name, the sale's delivery
  // note and its invoice number. They are looked up independently of each other; the order of the
  // lines is the subject of the next test.
  for (const char* e : {"E N T R E G A", "Maria do Crediário", "Obs Entrega: Portão azul", "Nº NF: 41"})
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8(e))) << e << "\n" << textos[0].toStdString();
}

// What each guide, voucher and ticket of the sale says.
TEST_F(Impressoes, TheGuidesVouchersAndTicketsCarryTheirContent)
{
  // The three payments 5, 30 and 45 add up to the sale's 80 and are already in ascending order,
  // which fixes the order of the documents. The cheque line has two cheques, and the one due in 45
  // days is entered before the one due in 15, so the order on the voucher can only come from the
  // due date and not from the order of entry.
  Executa("update formapagamento set pdvimprimiguiapagamento = (codformapagamento = 2), cheque = (codformapagamento = 4);"
          "update configuracao set guiacontroleentrega = true; update configuracao2 set pdvimprimirguiaentrega = true;"
          "insert into cidade (codcidade, nomecidade, uf) values (71, 'Campinas', 'SP');"
          "update cliente set pontoreferencia = 'Ao lado da praça', logradouro = 'Rua das Flores', numero = '12', "
          "complemento = 'Fundos', bairro = 'Centro', cep = '13010000', telefone = '1933334444', "
          "celular = '19999998888', codcidade = 71 where codcliente = 70;"
          "update venda set entrega = true, entrega_volumes = '2 caixas', informacaocomplementaradicional = 'Troco p/ 50' "
          "where codvenda = 10;"
          // the Vale line's own text differs from its form's name: the guide prints the form's
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, "
          "cheque, guiacheque, cartaopos, nsu) values (606, 10, 2, 'VL digitado', 5, false, false, false, null), "
          "(607, 10, 4, 'Cheque', 30, true, true, false, null), (608, 10, 8, 'Cartão POS', 45, false, false, true, '998877');"
          "insert into cheque (codpgtomovimentoecf, bandamagnetica, bompara, valor) values (607, '<00200022<0000000034>', "
          "current_date + 45, 12), (607, '<00100011<0000000012>', current_date + 15, 30)");
  ReabreConfiguracao();
  nomes.clear();
  textos.clear();
  r::ImprimeRelatoriosVenda(10, true);
  // Has to stop the test on a mismatch: everything below picks a text by its position in this
  // list, and with a document missing the wrong text would be compared or the index would run past
  // the end.
  ASSERT_EQ(nomes, (QStringList{"frxGuiaPagamento", "frxCheque", "frxGuiaCheque", "frxGuiaPOS", "frxEntrega",
                                "frxEntregaControle"}));
  ASSERT_EQ(textos.size(), 6);
  // Each document's lines in reading order.
  const char* const emitente = "Mercado Exemplo Ltda\nCNPJ: 11222333000181";
  // One list per document, in the same order as nomes. An entry must appear somewhere after the
  // entry before it; other text may stand between them. Labels such as "Data :" and "Bom Para: "
  // stand without a value because the dates move with the day of the run, and they are checked
  // separately further down.
  const std::vector<std::vector<const char*>> linhas = {
      {"GUIA INTERNA", emitente, "Nº do Caixa: 007", "Nº NF: 41", "Data :", "Hora :", "Forma de Pagamento : Vale",
       "Valor : R$ 5,00"},
      {"C H E Q U E", emitente, "Nº do Caixa: 007", "Nº NF: 41", "DADOS CLIENTE", "Maria do Crediário",
       "Logradouro : Rua das Flores", "Número : 12", "Compl. : Fundos", "Bairro : Centro", "CEP : 13010000",
       "Cidade : Campinas", "UF : SP", "Tel. : 1933334444", "Celular : 19999998888", "CPF/CNPJ: 52998224725",
       "Cód.: 70", "DADOS CHEQUE", "B. Magnética:  <00100011<0000000012>",
       "Bom Para: ", "Valor:  R$ 30,00", "Assinatura do Cliente"},
      {"G U I A  C H E Q U E", emitente, "Nº do Caixa: 007", "Nº NF: 41", "DADOS CLIENTE", "Maria do Crediário",
       "CPF/CNPJ:52998224725", "Cód.: 70", "DADOS CHEQUE", "Valor NF..............:   R$ 80,00",
       "Valor Cheque:  R$ 30,00"},
      {"G U I A  P O S", emitente, "Nº do Caixa: 007", "Nº NF: 41", "DADOS CARTÃO",
       "Valor Total NF..............:   R$ 80,00", "Valor Pago :  R$ 45,00", "AUTORIZAÇÃO :  998877"},
      {"E N T R E G A", emitente, "Nº do Caixa: 007", "Nº NF: 41", "DADOS CLIENTE", "Maria do Crediário",
       "Logradouro : Rua das Flores", "Número : 12", "Compl. : Fundos", "Bairro : Centro", "CEP : 13010000",
       "Cidade : Campinas", "UF : SP", "Tel. : 1933334444", "Celular : 19999998888", "CPF/CNPJ: 52998224725",
       "Cód.: 70", "Ponto de Referência: Ao lado da praça", "Observação: Troco p/ 50", "Volumes: 2 caixas",
       "Declaro ter recebido os Itens Referente a Nfc-e de Número : 41, Modelo : 65, Série : 1",
       "Assinatura do Cliente"},
      {"E N T R E G A", emitente, "Nº do Caixa: 007", "Nº NF: 41", "DADOS ENTREGA", "Valor Total: R$ 80,00",
       "Cliente: Maria do Crediário", "Assinatura Entregador"},
  };
  for (size_t i = 0; i < linhas.size(); ++i) {
    // Where the next search starts. It is set back to the beginning for each document and then
    // only moves forward, which turns a set of plain text searches into a check of the reading
    // order.
    qsizetype de = 0;
    for (const char* l : linhas[i]) {
      // Searches from the last match onwards, so a line that is printed too early counts as not
      // found. In the cheque voucher, for example, the customer's name has to come after "DADOS
      // CLIENTE" and before the street.
      const qsizetype achado = textos[int(i)].indexOf(QString::fromUtf8(l), de);
      EXPECT_GE(achado, 0) << nomes[int(i)].toStdString() << ": " << l << " after " << de << "\n"
                           << textos[int(i)].toStdString();
      // After a miss achado is -1. Going on would set the start back to 0 and the following lines
      // would be searched from the top again, hiding the place where the order broke. One reported
      // line per document is enough.
      if (achado < 0) break;
      // Moves on by one character and not by the length of the match, which is enough to keep the
      // same occurrence from being found twice. An empty entry would leave the start where it is.
      de = achado + qsizetype(strlen(l) > 0 ? 1 : 0);
    }
  }
  // The sale's day and time on the guide, each cheque's date.
  EXPECT_TRUE(textos[0].contains(QStringLiteral("Data :") + bv::DateToStr(bv::Date() - 1) + QStringLiteral(" Hora :22:30:00")))
      << textos[0].toStdString();
  // Both due dates are looked for in the single voucher document, which holds one voucher for each
  // cheque of the line. The dates are computed from today just as the rows were with current_date
  // + 15 and + 45.
  for (int dias : {15, 45})
    EXPECT_TRUE(textos[1].contains(QStringLiteral("Bom Para:  ") + bv::DateToStr(bv::Date() + dias)))
        << dias << "\n" << textos[1].toStdString();
  // Each begins with the cut line but the cheque and POS guides.
  const bool corte[] = {true, true, false, false, true, true};
  // Compared for equality and not just for presence, so the test also fails when the cut mark
  // turns up on the cheque guide or the POS guide, the two false entries of corte.
  for (size_t i = 0; i < linhas.size(); ++i)
    EXPECT_EQ(textos[int(i)].contains(QStringLiteral("✂")), corte[i]) << nomes[int(i)].toStdString();
  // An empty delivery note leaves its line out.
  EXPECT_FALSE(textos[4].contains(QStringLiteral("Obs Entrega:")));
  // One voucher per cheque, earliest first, each with its title and the emitter.
  for (const QString& bloco : {QStringLiteral("C H E Q U E"),
                               QStringLiteral("Mercado Exemplo Ltda\nCNPJ: 11222333000181"),
                               QStringLiteral("Assinatura do Cliente")})
    EXPECT_EQ(textos[1].count(bloco), 2) << bloco.toStdString() << "\n" << textos[1].toStdString();
  // A missing second number would give -1 and fail here. A missing first one would slip through
  // with -1, but the reading-order check above has already required it in this same text.
  EXPECT_LT(textos[1].indexOf(QStringLiteral("<00100011<0000000012>")),
            textos[1].indexOf(QStringLiteral("<00200022<0000000034>")));
}

// A touch comanda till and a self-service kiosk hand the shop's card copy to nobody: only the customer's is
// printed, with its one question when each copy is asked.
TEST_F(Impressoes, ATouchOrKioskTillPrintsOnlyTheCustomersCardCopy)
{
  // The two strings are column names of caixa and are put into the statement below. Bound
  // parameters can carry values but not column names, which is why this statement is built with
  // arg.
  for (const char* modo : {"pdvcomandatouch", "autoatendimento"}) {
    // Both columns are set to false before the one under test is set to true, so the second pass
    // does not still run with the first pass's mode. The per-copy question is switched on to show
    // that the shop's copy is not even offered, which is stronger than finding it unprinted.
    Executa(QStringLiteral("delete from pgtomovimentoecf where codvenda = 10; update respostatef set comprovanteimpresso = "
                           "null; update caixa set pdvcomandatouch = false, autoatendimento = false; update caixa set "
                           "%1 = true; update configuracao2 set perguntarimprimircomprovantetef = true;"
                           "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, tef, "
                           "codrespostatef) values (10, 3, 'Cartão Débito', 80, true, 1)")
                .arg(QLatin1String(modo)));
    ReabreConfiguracao();
    // The mode is a column of the till's own row and not of the settings tables, so the station's
    // till is asked for again after the update. It has to happen before printing.
    bv::pdv::Estacao().Caixa(true);
    presenter->vistos.clear();
    // An answer is prepared for the customer's question alone. The check on presenter->Textos()
    // then requires this to be the one question asked, so a question about the shop's copy would
    // fail the test whatever its answer.
    presenter->respostas[QStringLiteral("Deseja Imprimir o Comprovante do TEF Via Cliente?")] = true;
    nomes.clear();
    textos.clear();
    r::ImprimeRelatoriosVenda(10, true);
    EXPECT_EQ(nomes, QStringList{"ComprovanteTEF"}) << modo;
    EXPECT_TRUE(textos.join(u'|').contains("VIA CLIENTE APROVADA")) << modo;
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Deseja Imprimir o Comprovante do TEF Via Cliente?")})
        << modo;
  }
}

// On an ordinary till with the shop asking for each copy: the customer's copy and then the shop's, each on
// its own "Sim".
TEST_F(Impressoes, EachCardCopyIsAskedForInItsTurn)
{
  // The two texts serve both as keys for the prepared answers and as the expected questions, so
  // they must match the wording on the screen to the letter.
  const QString cliente = QStringLiteral("Deseja Imprimir o Comprovante do TEF Via Cliente?");
  const QString loja = QStringLiteral("Deseja Imprimir o Comprovante do TEF Via Estabelecimento?");
  Executa("update caixa set pdvcomandatouch = false, autoatendimento = false;"
          "update configuracao2 set perguntarimprimircomprovantetef = true");
  ReabreConfiguracao();
  // Makes the station take up the till row just changed to an ordinary till. On a till in one of
  // the two special modes the shop's copy would not be offered and its question would never come.
  bv::pdv::Estacao().Caixa(true);
  // Each case accepts one copy and refuses the other. A refusal must not end the run: in the first
  // case the shop's copy is still asked about after the customer's was printed, in the second it
  // is asked about and printed after the customer's was refused.
  const struct {
    bool viaCliente, viaLoja;
    const char* impresso;
  } casos[] = {{true, false, "VIA CLIENTE APROVADA"}, {false, true, "VIA LOJA APROVADA"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.impresso);
    // Both passes use result 1. Its comprovanteimpresso is cleared because the finishing prints no
    // slip for a live line whose result already carries a printing time, and the second pass must
    // start from the same state as the first.
    Executa("delete from pgtomovimentoecf where codvenda = 10; update respostatef set comprovanteimpresso = null;"
            "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, tef, codrespostatef) "
            "values (10, 3, 'Cartão Débito', 80, true, 1)");
    presenter->vistos.clear();
    // Both answers are written on every pass, since the values of the previous case remain in the
    // map otherwise.
    presenter->respostas[cliente] = k.viaCliente;
    presenter->respostas[loja] = k.viaLoja;
    nomes.clear();
    textos.clear();
    r::ImprimeRelatoriosVenda(10, true);
    EXPECT_EQ(presenter->Textos(), (QStringList{cliente, loja}));
    // Round brackets on purpose: they build a vector of two equal elements, one for each question.
    // In braces the 2 would be read as an element.
    EXPECT_EQ(presenter->Tipos(), (std::vector<bv::TTipoAlerta>(2, bv::TASimNao)));
    // One name in the list proves that the refused copy did not print, and it also makes the
    // access to textos[0] below valid.
    ASSERT_EQ(nomes, QStringList{"ComprovanteTEF"});
    EXPECT_TRUE(textos[0].contains(QString::fromLatin1(k.impresso))) << textos[0].toStdString();
  }
}

// With the shop asking first, the question comes before any copy, also for a result without receipt text,
// and "Não" prints neither copy.
TEST_F(Impressoes, TheCardSlipQuestionComesFirstAndNoPrintsNothing)
{
  // Result 3 has neither copy, which leaves a card line that can be asked about but has nothing to
  // print.
  Executa("insert into respostatef (codrespostatef) values (3); update configuracao2 set pdvconfirmaimpressaotef = true");
  ReabreConfiguracao();
  // The number is the result code the payment line points to, followed by the answer and the
  // documents expected. Result 3 with "Sim" shows that the question does not depend on there being
  // a text, and result 1 with "Sim" shows that one answer covers both copies.
  const struct {
    int resposta;
    bool sim;
    QStringList documentos;
  } casos[] = {{1, false, {}}, {3, true, {}}, {1, true, {"ComprovanteTEF", "ComprovanteTEF"}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.resposta << " " << k.sim);
    // Leaves the sale with just the line inserted next and takes any printing time off the
    // results, so that an empty outcome can be put down to the answer or to the blank result and
    // not to a slip counted as printed.
    Executa("delete from pgtomovimentoecf where codvenda = 10; update respostatef set comprovanteimpresso = null");
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, tef, codrespostatef) "
            "values (10, 3, 'Cartão Débito', 80, true, :r)",
            {{"r", k.resposta}});
    presenter->vistos.clear();
    presenter->respostas[QStringLiteral("Deseja Imprimir o Comprovante do TEF?")] = k.sim;
    nomes.clear();
    r::ImprimeRelatoriosVenda(10, true);
    EXPECT_EQ(nomes, k.documentos);
    // The list must hold this one question and no other. With the per-copy setting left alone
    // here, neither the question for the customer's copy nor the one for the shop's may follow a
    // "Sim".
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Deseja Imprimir o Comprovante do TEF?")});
    EXPECT_EQ(presenter->Tipos(), std::vector<bv::TTipoAlerta>{bv::TASimNao}) << "yes and no, Sim focused";
  }
}

// A cancelled card line prints its cancellation's copies, the customer's first, and asks nothing even where
// the shop asks before each slip; without the till's flag it prints nothing.
TEST_F(Impressoes, ACancelledCardLinePrintsTheCancellationsCopiesWithoutAsking)
{
  // The line points to both results: 1 for the approval and 2 for the cancellation. Both settings
  // that ask before a slip are on, and no answer has been prepared, so the empty list of questions
  // below shows that they are passed over for a cancelled line and not simply off.
  Executa("update configuracao2 set pdvconfirmaimpressaotef = true, perguntarimprimircomprovantetef = true;"
          "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, tef, cancelado, "
          "codrespostatef, codrespostatefcancelamento) values (10, 3, 'Cartão Débito', 80, true, true, 1, 2)");
  ReabreConfiguracao();
  // The flag is the finishing's second argument. The silence of the presenter is required in both
  // passes, and what is printed is then checked separately for each.
  for (const bool flag : {true, false}) {
    SCOPED_TRACE(flag);
    presenter->vistos.clear();
    nomes.clear();
    textos.clear();
    r::ImprimeRelatoriosVenda(10, flag);
    EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(u'|').toStdString();
    // Without the flag there is no text to look into, so the pass ends before the checks that
    // index the first two documents.
    if (!flag) {
      EXPECT_TRUE(nomes.isEmpty());
      continue;
    }
    ASSERT_EQ(nomes, (QStringList{"ComprovanteTEF", "ComprovanteTEF"}));
    EXPECT_TRUE(textos[0].contains(QStringLiteral("CANCELAMENTO CLIENTE"))) << textos[0].toStdString();
    EXPECT_TRUE(textos[1].contains(QStringLiteral("CANCELAMENTO LOJA"))) << textos[1].toStdString();
    // Neither copy may come from result 1, which the line still points to: both of its texts
    // contain APROVADA and neither text of result 2 does.
    EXPECT_FALSE(textos.join(u'|').contains(QStringLiteral("APROVADA")));
  }
  // A cancellation's customer copy of blanks only: the shop's alone.
  Executa("insert into respostatef (codrespostatef, imagemcomprovante1avia, imagemcomprovante2avia) values "
          "(3, '  \n ', 'CANCELAMENTO LOJA'); update pgtomovimentoecf set codrespostatefcancelamento = 3 where "
          "codvenda = 10");
  // The cancellation now points to a result whose customer copy is made of blanks and a line
  // break. Such a copy counts as no copy, so a single slip is expected and it must be the shop's.
  nomes.clear();
  textos.clear();
  r::ImprimeRelatoriosVenda(10, true);
  ASSERT_EQ(nomes, QStringList{"ComprovanteTEF"});
  EXPECT_TRUE(textos[0].contains(QStringLiteral("CANCELAMENTO LOJA"))) << textos[0].toStdString();
}

// A cheque or POS guide of a line its query does not take (a form without the guide's flag, a cancelled line)
// still prints, but with no sale, value or authorisation of that line.
TEST_F(Impressoes, AGuideWithoutItsRowCarriesNothingOfTheLine)
{
  Executa("update formapagamento set cheque = (codformapagamento = 4);"
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, "
          "nsu, cancelado) values (620, 10, 2, 'Vale', 70, '4455', false), (621, 10, 4, 'Cheque', 70, null, true), "
          "(622, 10, 8, 'Cartão POS', 70, '4455', true)");
  // The routine under test is part of the case as a plain function pointer taking the number of
  // the payment line. Both routines are called directly, without the finishing, so no other
  // document can be printed in between.
  const struct {
    const char* nome;
    void (*imprime)(int);
    int linha;
    const char* documento;
  } casos[] = {{"cheque guide of a form without the flag", r::ImprimeGuiaCheque, 620, "frxGuiaCheque"},
               {"cheque guide of a cancelled line", r::ImprimeGuiaCheque, 621, "frxGuiaCheque"},
               {"POS guide of a form without the flag", r::ImprimeGuiaPOS, 620, "frxGuiaPOS"},
               {"POS guide of a cancelled line", r::ImprimeGuiaPOS, 622, "frxGuiaPOS"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    nomes.clear();
    textos.clear();
    c.imprime(c.linha);
    // The document must still come out, exactly once. The rule checked here is that a line the
    // query leaves out gives an empty guide and not a missing one.
    ASSERT_EQ(nomes, QStringList{QString::fromLatin1(c.documento)});
    // What the line and its sale would contribute: the invoice number, the till, the line's value
    // of 70, the sale's total of 80 and the authorisation. One of them on the paper would mean
    // that the guide had taken data from a row it should not see.
    for (const char* e : {"Nº NF: 41", "007", "70,00", "80,00", "4455"})
      EXPECT_FALSE(textos[0].contains(QString::fromUtf8(e))) << e << "\n" << textos[0].toStdString();
  }
}

// The card copies print as stored: the blank lines at their ends (the slip's margins) are kept.
TEST_F(Impressoes, TheCardCopiesPrintAsStored)
{
  // The doubled backslashes reach the database as \n inside E'' strings, where they become real
  // line breaks. The live line of 40 uses result 5 and the cancelled line of 50 uses result 6.
  // Ascending amounts therefore put the two approval copies before the two cancellation copies.
  Executa("insert into respostatef (codrespostatef, imagemcomprovante1avia, imagemcomprovante2avia) values "
          "(5, E'\\nREDE CLIENTE\\n\\n', E'REDE LOJA\\n'), (6, E'\\nCANCELADO CLIENTE', E'CANCELADO LOJA\\n\\n');"
          "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, tef, cancelado, "
          "codrespostatef, codrespostatefcancelamento) values (10, 3, 'Cartão Débito', 40, true, false, 5, null), "
          "(10, 3, 'Cartão Débito', 50, true, true, 1, 6)");
  QStringList linhas; // each slip's printed lines
  // Replaces the recording hook for this test so that the prepared lines themselves are collected.
  // Joined text would not show as plainly whether an empty line at an edge had been dropped. As
  // this function does not touch nomes and textos, the test must not read them.
  bv::ganchos::VisualizaRelatorio = [&](const bv::report::RelatorioPreparado& p, const std::function<void()>&) {
    // The lines of all pages and items of one slip, joined with a bar. An empty line becomes an
    // empty piece between bars and stays visible.
    QStringList l;
    for (const auto& pagina : p.Paginas)
      for (const auto& item : pagina.Itens) l << item.Linhas;
    linhas << l.join(u'|');
  };
  r::ImprimeRelatoriosVenda(10, true);
  // The stored text "\nREDE CLIENTE\n\n" breaks into four lines: empty, REDE CLIENTE, empty,
  // empty. Joined with bars this is "|REDE CLIENTE||". Trimming either end would remove a bar and
  // fail the comparison.
  EXPECT_EQ(linhas, (QStringList{"|REDE CLIENTE||", "REDE LOJA|", "|CANCELADO CLIENTE", "CANCELADO LOJA||"}));
}

// The roads that print one document outside the sale's finishing: a card line's slip is held back by the
// shop's "print no card slip" as by the finishing, a line that does not exist asks and prints nothing, and the
// pick-up guide of no sale asks nothing.
TEST_F(Impressoes, TheDirectRoadsKeepTheirGuards)
{
  // A fixed line number is needed because ImprimeComprovanteTEF takes the payment line and not the
  // sale.
  Executa("insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, "
          "tef, codrespostatef) values (609, 10, 3, 'Cartão Débito', 80, true, 1)");
  // The first pass must print nothing and the second both copies of the same line. The second pass
  // is what gives the first its meaning: it shows that the line is printable and that the setting
  // alone held it back.
  for (const bool nenhum : {true, false}) {
    SCOPED_TRACE(nenhum);
    Executa("update configuracao2 set naoimprimircomprovantetef = :n", {{"n", nenhum}});
    ReabreConfiguracao();
    nomes.clear();
    r::ImprimeComprovanteTEF(609);
    EXPECT_EQ(nomes.size(), nenhum ? 0 : 2);
  }
  // A payment line that does not exist: nothing asked, nothing printed, even where the shop asks first.
  Executa("update configuracao2 set pdvconfirmaimpressaotef = true");
  ReabreConfiguracao();
  // The answer is prepared as "Sim". Should the question be asked for the line that does not
  // exist, printing would be allowed to go on, and both checks below would have a chance to
  // notice.
  presenter->respostas[QStringLiteral("Deseja Imprimir o Comprovante do TEF?")] = true;
  presenter->vistos.clear();
  nomes.clear();
  r::ImprimeComprovanteTEF(9999);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
  EXPECT_TRUE(nomes.isEmpty());
  presenter->vistos.clear();
  nomes.clear();
  // Zero stands for no sale. The routine must return before its question, which would otherwise be
  // put to the user with nothing behind it.
  r::ImprimeGuiaRetiradaProducao(0);
  EXPECT_TRUE(presenter->Textos().isEmpty());
  EXPECT_TRUE(nomes.isEmpty());
}

// The card slip, delivery and promissory roads that run outside the finishing (the reprints, the receivables
// screen) read their settings as they stand when they print: each is changed in the database after the station
// read its rows.
TEST_F(Impressoes, TheDirectRoadsReadTheirSettingsAsTheyStandNow)
{
  Executa("insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, "
          "tef, codrespostatef) values (609, 10, 3, 'Cartão Débito', 80, true, 1);"
          "update venda set entrega = true where codvenda = 10;"
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, "
          "prazo) values (601, 10, 5, 'Crediário', 80, true);"
          "insert into contasareceber (codcliente, codvenda, codpgtomovimentoecf, documento, parcela, valor, "
          "datavencimento, codformapagamento, situacao) values (70, 10, 601, '41/1', '1/1', 80, current_date + 30, 5, '0')");
  const QString umaVez = QStringLiteral("Deseja Imprimir o Comprovante do TEF?");
  const QString cliente = QStringLiteral("Deseja Imprimir o Comprovante do TEF Via Cliente?");
  const QString loja = QStringLiteral("Deseja Imprimir o Comprovante do TEF Via Estabelecimento?");
  // The answers are chosen to give each way of asking its own outcome. The single question is
  // refused, which gives no slip; with a question per copy the customer's is refused and the
  // shop's accepted, which gives one slip. A printout with no question gives two.
  presenter->respostas[umaVez] = false;
  presenter->respostas[cliente] = false;
  presenter->respostas[loja] = true;
  // A setting to change, the road to run afterwards, and the documents and questions that must
  // follow from the new value.
  struct Caso {
    const char* nome;
    const char* sql;
    void (*imprime)();
    QStringList documentos, perguntas;
  };
  // Lambdas without captures convert to plain function pointers, so the three roads, each with its
  // fixed argument, fit the same member of the table.
  void (*const tef)() = [] { r::ImprimeComprovanteTEF(609); };
  void (*const entrega)() = [] { r::ImprimeEntrega(10); };
  void (*const promissoria)() = [] { r::ImprimePromissoria(601); };
  // The cases build on each other, because nothing is reset between them. "slips switched on"
  // undoes the case before it, and "asked per copy" has to switch off the single question that
  // "asked once" left on. Reordering or removing a case changes the starting point of those after
  // it.
  const Caso casos[] = {
      {"slips switched off", "update configuracao2 set naoimprimircomprovantetef = true", tef, {}, {}},
      {"slips switched on", "update configuracao2 set naoimprimircomprovantetef = false", tef,
       {"ComprovanteTEF", "ComprovanteTEF"}, {}},
      {"asked once", "update configuracao2 set pdvconfirmaimpressaotef = true", tef, {}, {umaVez}},
      {"asked per copy", "update configuracao2 set pdvconfirmaimpressaotef = false, perguntarimprimircomprovantetef = true",
       tef, {"ComprovanteTEF"}, {cliente, loja}},
      {"delivery tickets", "update configuracao2 set pdvimprimirguiaentrega = true; update configuracao set "
                           "guiacontroleentrega = true", entrega, {"frxEntrega", "frxEntregaControle"}, {}},
      {"delivery tickets off", "update configuracao2 set pdvimprimirguiaentrega = false; update configuracao set "
                               "guiacontroleentrega = false", entrega, {}, {}},
      {"one document for every instalment", "update configuracao set pdvpromissoriaprazomod02 = true", promissoria,
       {"frxPromissoriaMOD02"}, {}},
      {"one note per instalment", "update configuracao set pdvpromissoriaprazomod02 = false", promissoria,
       {"frxPromissoria"}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Deliberately not followed by ReabreConfiguracao. The change is made in the database alone,
    // and a routine that relied on the station's earlier copy of the row would still act on the
    // old value and fail the case.
    Executa(c.sql);
    nomes.clear();
    presenter->vistos.clear();
    c.imprime();
    EXPECT_EQ(nomes, c.documentos);
    // Also required to be empty for the cases without questions, so a question about slips cannot
    // appear on the delivery or promissory road unnoticed.
    EXPECT_EQ(presenter->Textos(), c.perguntas);
  }
}

// The end of a sale reads each settings row once, at its start, however many card lines and tickets follow.
TEST_F(Impressoes, TheSalesDocumentsReadTheSettingsOnce)
{
  // Two card lines and both delivery tickets give six documents, and several of them depend on a
  // setting. A routine that read the settings row per document would show up clearly in the counts
  // below.
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, tef, codrespostatef) "
          "values (10, 3, 'Cartão Débito', 40, true, 1), (10, 3, 'Cartão Débito', 40, true, 2);"
          "update venda set entrega = true where codvenda = 10;"
          "update configuracao set guiacontroleentrega = true; update configuracao2 set pdvimprimirguiaentrega = true");
  // Done before the recording starts, so the statements counted are those of the printing call and
  // not those of this reopening.
  ReabreConfiguracao();
  nomes.clear();
  // Hides the fixture's member of the same name for the rest of this test. Here it holds the SQL
  // statements sent during the call, not the text of printed documents.
  QStringList textos;
  bvtest::IdasAoBanco([] { r::ImprimeRelatoriosVenda(10, true); }, &textos);
  // Checked before the counts, because a call that printed less would also have fewer occasions to
  // read the settings and could pass the counts for the wrong reason.
  EXPECT_EQ(nomes, (QStringList{"ComprovanteTEF", "ComprovanteTEF", "ComprovanteTEF", "ComprovanteTEF", "frxEntrega",
                                "frxEntregaControle"}));
  // The rows as the station reads them again (its own statement for each settings table).
  EXPECT_EQ(textos.count(QStringLiteral("select * from configuracao2")), 1) << textos.join('\n').toStdString();
  // The count on a string list compares whole elements. The statement for configuracao2 is
  // therefore not counted here, although its text begins with the same words.
  EXPECT_EQ(textos.count(QStringLiteral("select * from configuracao")), 1) << textos.join('\n').toStdString();
}

// The tickets that follow the sale itself rather than a payment line, in this order: the delivery ticket, the
// change donation, the Farmácia Popular receipt (two copies) and the pick-up and production guides (asked
// first, the production guide listing only the products that go to the kitchen).
TEST_F(Impressoes, TheSaleTicketsFollowTheirSettingsAndTheSale)
{
  // One setting or sale property and the tickets that follow from it. The content checks look at
  // the last document only, so in a case with several documents they speak of the final one, for
  // example the production guide and not the pick-up ticket before it.
  struct Caso {
    const char* nome;
    const char* sql;
    bool resposta; // the answer to "Deseja Imprimir Guia Retirada / Produção?"
    QStringList documentos;
    // In reading order. In the first donation case the change of 20,00 less the donated 2,00
    // leaves 18,00. The next two cases reach the same 20,00 in other ways: once with a cancelled
    // line's 5 left out, once as 12 + 8 from two live lines.
    QStringList contem;  // in the last document
    const char* ausente; // not in it ("" for no check)
  } casos[] = {
      {"change donation", "update configuracao set pdvgerencialtrocosolidario = true; update venda set trocosolidario = "
                          "true where codvenda = 10; insert into pgtomovimentoecf (codvenda, codformapagamento, "
                          "formapagamento, valorpago, troco) values (10, 1, 'Dinheiro', 100, 20);"
                          "insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, motivo, "
                          "valoroperacao, codvenda) values (1, 5, now(), 'Troco Solidário', 'Troco', 2, 10)",
       false, {"frxTrocoSolidario"},
       {"T R O C O  S O L I D Á R I O", "Mercado Exemplo Ltda\nCNPJ: 11222333000181", "Nº do Caixa: 007", "Nº NF: 41",
        "Data : " + bv::DateToStr(bv::Date() - 1), "Troco da Venda :  R$ 20,00", "Troco Solidário : R$ 2,00",
        "Troco Restante : R$ 18,00"},
       ""},
      {"change donation: a cancelled line's change left out",
       "update configuracao set pdvgerencialtrocosolidario = true; update venda set trocosolidario = true where "
       "codvenda = 10; insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, "
       "cancelado) values (10, 1, 'Dinheiro', 100, 20, false), (10, 1, 'Dinheiro', 50, 5, true);"
       "insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, motivo, valoroperacao, codvenda) "
       "values (1, 5, now(), 'Troco Solidário', 'Troco', 2, 10)",
       false, {"frxTrocoSolidario"}, {"Troco da Venda :  R$ 20,00", "Troco Restante : R$ 18,00"}, ""},
      {"change donation: the change of every live line summed",
       "update configuracao set pdvgerencialtrocosolidario = true; update venda set trocosolidario = true where "
       "codvenda = 10; insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco) "
       "values (10, 1, 'Dinheiro', 100, 12), (10, 1, 'Dinheiro', 50, 8);"
       "insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, motivo, valoroperacao, codvenda) "
       "values (1, 5, now(), 'Troco Solidário', 'Troco', 2, 10)",
       false, {"frxTrocoSolidario"}, {"Troco da Venda :  R$ 20,00", "Troco Restante : R$ 18,00"}, ""},
      {"a movement of a sale not marked as a donation", "update configuracao set pdvgerencialtrocosolidario = true;"
                                                       "insert into pgtomovimentoecf (codvenda, codformapagamento, "
                                                       "formapagamento, valorpago, troco) values (10, 1, 'Dinheiro', "
                                                       "100, 20); insert into operadordecaixa (codcaixa, codfuncionario, "
                                                       "datahoraaberutra, tipo, motivo, valoroperacao, codvenda) values "
                                                       "(1, 5, now(), 'Troco Solidário', 'Troco', 2, 10)",
       false, {}, {}, ""},
      {"donation without its ticket setting", "update venda set trocosolidario = true where codvenda = 10;"
                                              "insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, "
                                              "tipo, motivo, valoroperacao, codvenda) values (1, 5, now(), 'Troco "
                                              "Solidário', 'Troco', 2, 10)",
       false, {}, {}, ""},
      {"Farmácia Popular", "update venda set cupomvinculadofp = 'AUTORIZACAO FP 998877' where codvenda = 10", false,
       {"frxFarmaciaPopular", "frxFarmaciaPopular"}, {"AUTORIZACAO FP 998877"}, ""},
      {"pick-up and production guides", "update configuracao2 set pdvguiaretirada = true; update produto set "
                                        "imprimirguiaproducaopdv = (codproduto = 902)",
       true, {"frxRetirada", "frxProducaoSemAdicional"}, {"2   Feijão"}, "Arroz"},
      {"guides declined", "update configuracao2 set pdvguiaretirada = true", false, {}, {}, ""},
      {"a Farmácia Popular text of blanks", "update venda set cupomvinculadofp = '   ' where codvenda = 10", false, {}, {},
       ""},
      // Any add-on item takes the add-on layout, also with no product for the kitchen: the guide still prints.
      {"production guide with an add-on and no kitchen product",
       "update configuracao2 set pdvguiaretirada = true; update produtovenda set sequenciaprincipal = 1 where codvenda = "
       "10 and codproduto = 902",
       true, {"frxRetirada", "frxProducaoComAdicional"}, {"P R O D U"}, "Arroz"},
      {"every ticket of the sale: delivery, donation, Farmácia Popular, then the guides",
       "update configuracao set pdvgerencialtrocosolidario = true; update configuracao2 set pdvguiaretirada = true, "
       "pdvimprimirguiaentrega = true; update venda set entrega = true, trocosolidario = true, cupomvinculadofp = "
       "'AUTORIZACAO FP 1' where codvenda = 10; insert into pgtomovimentoecf (codvenda, codformapagamento, "
       "formapagamento, valorpago, troco) values (10, 1, 'Dinheiro', 100, 20); insert into operadordecaixa (codcaixa, "
       "codfuncionario, datahoraaberutra, tipo, motivo, valoroperacao, codvenda) values (1, 5, now(), 'Troco "
       "Solidário', 'Troco', 2, 10)",
       true, {"frxEntrega", "frxTrocoSolidario", "frxFarmaciaPopular", "frxFarmaciaPopular", "frxRetirada",
              "frxProducaoSemAdicional"}, {}, ""},
  };
  // The cases are independent of each other. Those that expect nothing matter as much as the rest:
  // a donation needs both the setting and the mark on the sale, and a receipt text made of blanks
  // counts as no text.
  for (const Caso& c : casos) {
    // Clears the payment lines, the till movements of the sale, its ticket marks, the settings
    // involved, the kitchen mark of all products and the links between add-ons and items. A
    // leftover mark from one case would add a ticket to the list of the next.
    Executa("delete from pgtomovimentoecf where codvenda = 10; delete from operadordecaixa where codvenda = 10;"
            "update venda set trocosolidario = false, cupomvinculadofp = null, entrega = false where codvenda = 10;"
            "update configuracao set pdvgerencialtrocosolidario = false; update configuracao2 set pdvguiaretirada = "
            "false, pdvimprimirguiaentrega = false; update produto set imprimirguiaproducaopdv = false;"
            "update produtovenda set sequenciaprincipal = null where codvenda = 10");
    Executa(c.sql);
    ReabreConfiguracao();
    // Set for every case, also where the question should not be asked, so that an answer from the
    // case before is never the one in force.
    presenter->respostas[QStringLiteral("Deseja Imprimir Guia Retirada / Produção?")] = c.resposta;
    nomes.clear();
    textos.clear();
    r::ImprimeRelatoriosVenda(10, true);
    EXPECT_EQ(nomes, c.documentos) << c.nome;
    // Cases that expect no document end here: there is no last text to look into, and calling
    // last() on an empty list is not allowed.
    if (textos.isEmpty()) continue;
    // In reading order.
    qsizetype de = 0;
    // The same forward search as for the guides: each expected piece must come after the one
    // before it, and the first miss ends the search for this case.
    for (const QString& l : c.contem) {
      const qsizetype achado = textos.last().indexOf(l, de);
      EXPECT_GE(achado, 0) << c.nome << ": " << l.toStdString() << "\n" << textos.last().toStdString();
      if (achado < 0) break;
      de = achado + 1;
    }
    // A dereferenced first character of zero means the empty string, which marks a case without
    // this check. Without the test the check could not pass, since any text contains an empty
    // string.
    if (*c.ausente) EXPECT_FALSE(textos.last().contains(QString::fromUtf8(c.ausente))) << c.nome << "\n" << textos.last().toStdString();
  }
}

// The rolls: the payment guide 77 mm wide under the shop's logo; the pick-up ticket and the production guide
// 72 mm wide and, like the Farmácia Popular receipt, without the logo.
TEST_F(Impressoes, EachRollHasItsWidthAndOnlyTheShopsDocumentsCarryTheLogo)
{
  // A small picture made in memory, so the test needs no image file. A new QImage has undefined
  // pixels, which is why it is filled before it is saved.
  QImage figura(8, 8, QImage::Format_RGB32);
  figura.fill(Qt::black);
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  // The save writes through the buffer into png. If it failed, the logo column would get no usable
  // picture and the missing logo on the guide would be blamed on the report, so the test stops
  // here.
  ASSERT_TRUE(figura.save(&b, "PNG"));
  // The picture travels as hexadecimal text and is turned back into bytes by the database. Besides
  // the logo, the statement arranges for one document of each kind to be compared: a payment
  // guide, the Farmácia Popular receipt and the two guides that are asked about.
  Executa(QStringLiteral("update configuracao set pdvlogorelatorio = decode('%1', 'hex');"
                         "update configuracao2 set pdvguiaretirada = true;"
                         "update formapagamento set pdvimprimiguiapagamento = true where codformapagamento = 2;"
                         "update venda set cupomvinculadofp = 'AUTORIZACAO FP 1' where codvenda = 10;"
                         "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago) "
                         "values (10, 2, 'Vale', 80)")
              .arg(QString::fromLatin1(png.toHex())));
  ReabreConfiguracao();
  presenter->respostas[QStringLiteral("Deseja Imprimir Guia Retirada / Produção?")] = true;
  QStringList vistos; // name|width of its pages|logo
  // Replaces the recording hook to look at the prepared pages, where the width and the picture
  // items can be seen. The ASSERT inside leaves only this function and not the test; a document
  // without pages would then be absent from vistos and fail the final comparison.
  bv::ganchos::VisualizaRelatorio = [&](const bv::report::RelatorioPreparado& p, const std::function<void()>&) {
    ASSERT_FALSE(p.Paginas.empty());
    // A logo is recognised by any item of picture type on the first page. None of these documents
    // is given another picture here, so the kind of item is enough.
    const bool logo = std::any_of(p.Paginas.front().Itens.begin(), p.Paginas.front().Itens.end(),
                                  [](const bv::report::ItemPreparado& i) { return i.Tipo == bv::report::TipoObjeto::Imagem; });
    // Builds one entry per document, such as "frxGuiaPagamento|77|L". For the Farmácia Popular
    // receipt a dash takes the place of the width, because its width is not part of this check.
    vistos << p.Nome + u'|' + (p.Nome == QStringLiteral("frxFarmaciaPopular") ? QStringLiteral("-")
                                                                              : QString::number(p.Paginas.front().Largura)) +
                  u'|' + (logo ? u'L' : u'-');
  };
  r::ImprimeRelatoriosVenda(10, true);
  // The payment guide comes first because the documents of the payment lines precede the tickets
  // of the sale. The receipt appears twice, as its two copies are separate documents.
  EXPECT_EQ(vistos, (QStringList{"frxGuiaPagamento|77|L", "frxFarmaciaPopular|-|-", "frxFarmaciaPopular|-|-",
                                 "frxRetirada|72|-", "frxProducaoSemAdicional|72|-"}));
}

// The pick-up ticket and the production guide line by line: the shop's name without its CNPJ, the sale with its
// number of the day and its time; the guide's items with each add-on under its own item, in the order they were
// taken, then the sale's note.
TEST_F(Impressoes, ThePickUpAndProductionGuidesCarryTheSaleAndEachAddOnUnderItsItem)
{
  // Products 902, 905 and 907 are marked for the kitchen; 906 and 908 are not and appear only as
  // add-ons. Sequences 3, 6 and 7 hang on an item through sequenciaprincipal, while sequence 8 has
  // 0 there and counts as an item of its own. Sequences 4 and 5 are cancelled. The add-ons of item
  // 1 are entered after item 2, so printing in plain entry order would put them under the wrong
  // item.
  Executa("update configuracao2 set pdvguiaretirada = true;"
          "insert into produto (codproduto, descricao, unidademedida, preco, inativo, tipo) values "
          "(905, 'Abacaxi', 'UN', 6, false, 'Normal'), (906, 'Bacon extra', 'UN', 2, false, 'Normal'), "
          "(907, 'Queijo extra', 'UN', 3, false, 'Normal'), (908, 'Ovo extra', 'UN', 2, false, 'Normal') "
          "on conflict (codproduto) do update set descricao = excluded.descricao;"
          "update produto set imprimirguiaproducaopdv = (codproduto in (902, 905, 907));"
          "update venda set sequenciadiaria = 17, informacaocomplementaradicional = 'Sem cebola' where codvenda = 10;"
          "delete from produtovenda where codvenda = 10;"
          "insert into produtovenda (codvenda, sequencia, codproduto, quantidade, valortotal, statusatualizado, "
          "sequenciaprincipal) values (10, 1, 902, 2, 10, null, null), (10, 2, 905, 1, 6, null, null), "
          "(10, 3, 906, 1, 2, null, 2), (10, 4, 902, 5, 25, true, null), (10, 5, 906, 1, 2, true, 1), "
          "(10, 6, 907, 1, 3, null, 1), (10, 7, 908, 1, 2, null, 1), (10, 8, 905, 3, 18, null, 0)");
  ReabreConfiguracao();
  presenter->respostas[QStringLiteral("Deseja Imprimir Guia Retirada / Produção?")] = true;
  nomes.clear();
  textos.clear();
  // Where each line of the guide starts on the roll.
  QHash<QString, double> esquerda;
  // Records names and texts as other tests expect them and, in addition, the left edge of each
  // printed item. A later item with the same text replaces the earlier one in the map, which does
  // not disturb the two texts compared below, as each is printed once.
  bv::ganchos::VisualizaRelatorio = [&](const bv::report::RelatorioPreparado& p, const std::function<void()>&) {
    nomes << p.Nome;
    textos << TextoDe(p);
    for (const auto& pagina : p.Paginas)
      for (const auto& i : pagina.Itens) esquerda.insert(i.Linhas.join(u' '), i.Area.left());
  };
  presenter->vistos.clear();
  r::ImprimeRelatoriosVenda(10, true);
  ASSERT_EQ(nomes, (QStringList{"frxRetirada", "frxProducaoComAdicional"}));
  EXPECT_EQ(presenter->Tipos(), std::vector<bv::TTipoAlerta>{bv::TASimNao}) << "the guides' question: Sim focused";
  // Makes sure both texts were printed before their positions are read. Reading a missing key with
  // the index operator of a QHash inserts a default of 0, and the comparison would then be made
  // with an invented position.
  ASSERT_TRUE(esquerda.contains(QStringLiteral("Bacon extra")) && esquerda.contains(QStringLiteral("1   Abacaxi")));
  // Asks for a clear step to the right and not merely for a larger value, so a tiny difference in
  // alignment does not pass as an indent.
  EXPECT_GT(esquerda[QStringLiteral("Bacon extra")], esquerda[QStringLiteral("1   Abacaxi")] + 2)
      << "the add-on indented under its item";
  // Sale 10 was made yesterday at 22:30. The date is computed so that the test does not depend on
  // the day it runs.
  const QString quando = bv::DateToStr(bv::Date() - 1) + QStringLiteral(" 22:30:00");
  // The first list is the pick-up ticket, the second the production guide. "10 / 17" is the sale's
  // code and its number of the day. For the items the rows above give: 2 Feijão with Queijo extra
  // and Ovo extra under it, 1 Abacaxi with Bacon extra, then 3 Abacaxi, and the sale's note at the
  // end.
  const QStringList guias[] = {
      {QStringLiteral("R E T I R A D A"), QStringLiteral("Mercado Exemplo Ltda"), QStringLiteral("10 / 17"), quando},
      {QString::fromUtf8("P R O D U Ç Ã O"), QStringLiteral("Mercado Exemplo Ltda"), QStringLiteral("10 / 17"), quando,
       QStringLiteral("PRODUTOS"), QString::fromUtf8("QTD   Descrição"), QString::fromUtf8("2   Feijão"),
       QStringLiteral("Queijo extra"), QStringLiteral("Ovo extra"), QStringLiteral("1   Abacaxi"), QStringLiteral("Bacon extra"), QStringLiteral("3   Abacaxi"), QStringLiteral("Sem cebola")},
  };
  for (int i = 0; i < 2; ++i) {
    qsizetype de = 0;
    for (const QString& l : guias[i]) {
      const qsizetype achado = textos[i].indexOf(l, de);
      EXPECT_GE(achado, 0) << nomes[i].toStdString() << ": " << l.toStdString() << "\n" << textos[i].toStdString();
      if (achado < 0) break;
      de = achado + 1;
    }
    EXPECT_FALSE(textos[i].contains(QStringLiteral("CNPJ"))) << nomes[i].toStdString();
  }
  EXPECT_FALSE(textos[0].contains(QString::fromUtf8("Feijão"))) << "the pick-up ticket lists no item";
  // Bacon extra was entered twice, at sequences 3 and 5. Sequence 5 is cancelled, so one remains.
  // The counts below work the same way: Queijo extra is itself marked for the kitchen and would
  // appear twice if it were also listed as an item, and the cancelled 5 Feijão must not add a
  // second line.
  EXPECT_EQ(textos[1].count(QStringLiteral("Bacon extra")), 1) << textos[1].toStdString();
  EXPECT_EQ(textos[1].count(QStringLiteral("Queijo extra")), 1) << "an add-on for the kitchen is no item of its own\n"
                                                               << textos[1].toStdString();
  EXPECT_EQ(textos[1].count(QString::fromUtf8("Feijão")), 1) << "a cancelled item is not produced\n" << textos[1].toStdString();
}

// When an instalment was settled in part, the receivable opened for what was left points back to
// it through resto. The note follows these links from the instalments of the payment line. The
// first half checks that the remainder is listed, the second that links leading back to the start
// end in an error and not in an endless walk.
TEST_F(Impressoes, ThePromissoryNoteListsTheRemaindersAndRefusesACycle)
{
  Executa("insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, prazo) "
          "values (601, 10, 5, 'Crediário', 80, true);"
          "insert into contasareceber (codcontasarecebeer, codcliente, codvenda, codpgtomovimentoecf, documento, parcela, valor, "
          "datavencimento, codformapagamento, situacao) values (801, 70, 10, 601, '41/1', '1/1', 80, current_date + 30, 5, '1'),"
          "(802, 70, 10, null, 'R 41/1', '1/1', 30, current_date + 45, 5, '0');"
          "update contasareceber set resto = 801 where codcontasarecebeer = 802;");
  r::ImprimePromissoria(601);
  ASSERT_EQ(textos.size(), 1);
  EXPECT_TRUE(textos[0].contains(QStringLiteral("R 41/1"))) << textos[0].toStdString();
  EXPECT_TRUE(textos[0].contains(QStringLiteral("R$ 30,00")));

  // Now 801 points to 802 while 802 still points to 801, which closes the circle.
  Executa("update contasareceber set resto = 802 where codcontasarecebeer = 801");
  textos.clear();
  // The error is expected, so reaching the line after the call is the failure. The message is
  // checked for the word "ciclo" to tell this refusal from an unrelated error of the same type.
  try {
    r::ImprimePromissoria(601);
    ADD_FAILURE() << "a remainder chain in a cycle was printed";
  } catch (const bv::Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("ciclo"))) << e.Message().toStdString();
  }
  // The refusal must come before anything is printed; a half-finished note handed to a customer
  // would be worse than none.
  EXPECT_TRUE(textos.isEmpty());
}

// The notes of one line follow their forms' descriptions, whatever order the instalments were entered in.
TEST_F(Impressoes, ThePromissoryNotesFollowTheirFormsDescriptions)
{
  // The first instalment uses form 5 and the second form 4, whose descriptions are Crediário and
  // Cheque. By description the second comes first, although it was entered later, has the higher
  // code and falls due later.
  Executa("insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, prazo) "
          "values (601, 10, 5, 'Crediário', 80, true);"
          "insert into contasareceber (codcontasarecebeer, codcliente, codvenda, codpgtomovimentoecf, documento, parcela, "
          "valor, datavencimento, codformapagamento, situacao) values (811, 70, 10, 601, '41/1', '1/2', 40, "
          "current_date + 30, 5, '0'), (812, 70, 10, 601, '41/2', '2/2', 40, current_date + 60, 4, '0')");
  r::ImprimePromissoria(601);
  ASSERT_EQ(textos.size(), 1);
  // Runs of blanks and line breaks become single spaces, so a label and its value can be searched
  // for as one string even where the layout sets them apart.
  const QString t = textos[0].simplified();
  EXPECT_LT(t.indexOf(QStringLiteral("Forma de Pagamento : Cheque")),
            t.indexOf(QString::fromUtf8("Forma de Pagamento : Crediário")))
      << textos[0].toStdString();
  // Needed beside the comparison above: a missing "Cheque" note would give position -1, which is
  // smaller than any real position and would pass as being first.
  EXPECT_GE(t.indexOf(QStringLiteral("Forma de Pagamento : Cheque")), 0) << textos[0].toStdString();
}

// The promissory note's layout by the settings: the remaining limit wins over the open balance, and the
// MOD02 layouts hold every instalment in one document.
TEST_F(Impressoes, ThePromissoryLayoutFollowsTheLimitBalanceAndMod02Settings)
{
  // Two open instalments of 40 make the balance of 80,00. The paid one of 30 belongs to the same
  // customer and sale but to no payment line. Counted as open, it would give a balance of 110,00
  // and lower the remaining limit by the same 30, so both expected amounts would be missed.
  Executa("insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, prazo) "
          "values (601, 10, 5, 'Crediário', 80, true);"
          "insert into contasareceber (codcliente, codvenda, codpgtomovimentoecf, documento, parcela, valor, "
          "dataemissao, datavencimento, codformapagamento, situacao) values (70, 10, 601, '41/1', '1/2', 40, "
          "current_date - 3, current_date + 30, 5, '0'), "
          "(70, 10, 601, '41/2', '2/2', 40, current_date - 3, current_date + 60, 5, '0');"
          // a paid instalment of an earlier purchase: neither open nor taken from the limit
          "insert into contasareceber (codcliente, codvenda, documento, parcela, valor, valorrecebido, "
          "datavencimento, codformapagamento, situacao) values (70, 10, '38/1', '1/1', 30, 30, current_date - 5, 5, '0')");
  // All eight combinations of the three settings. With both limit and balance on, the expected
  // layout is the one with the limit; MOD02 then picks the one-document variant of the same
  // choice.
  const struct {
    bool mod02, limite, saldo;
    const char* modelo;
    const char* linha; // the extra line, nullptr for none
  } casos[] = {
      {false, false, false, "frxPromissoria", nullptr},
      {false, true, false, "frxPromissoriaComLimite", "Limite Restante : R$ 420,00"},
      {false, true, true, "frxPromissoriaComLimite", "Limite Restante : R$ 420,00"},
      {false, false, true, "frxPromissoriaComSaldo", "Saldo em Aberto : R$ 80,00"},
      {true, false, false, "frxPromissoriaMOD02", nullptr},
      {true, true, false, "frxPromissoriaComLimiteMOD02", "Limite Restante : R$ 420,00"},
      {true, true, true, "frxPromissoriaComLimiteMOD02", "Limite Restante : R$ 420,00"},
      {true, false, true, "frxPromissoriaComSaldoMOD02", "Saldo em Aberto : R$ 80,00"},
  };
  const auto liga = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
  // The plain notes print on pages 305 mm long, every other layout on the endless roll.
  std::vector<double> alturas;
  // Replaces the recording hook so that the height of each page is kept as well. Names and texts
  // go on being recorded for the checks in the loop.
  bv::ganchos::VisualizaRelatorio = [&](const bv::report::RelatorioPreparado& p, const std::function<void()>&) {
    for (const auto& pagina : p.Paginas) alturas.push_back(pagina.Altura);
    nomes << p.Nome;
    textos << TextoDe(p);
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modelo);
    alturas.clear();
    // All three settings are written for every combination, so nothing is carried over from the
    // one before.
    Executa(QStringLiteral("update configuracao set pdvpromissoriaprazomod02 = %1, pdvexibirlimiteclientepromissoria = %2, "
                           "pdvexibirsaldodevedorpromissoria = %3")
                .arg(liga(c.mod02), liga(c.limite), liga(c.saldo)));
    ReabreConfiguracao();
    nomes.clear();
    textos.clear();
    r::ImprimePromissoria(601);
    ASSERT_EQ(nomes, QStringList{QString::fromLatin1(c.modelo)});
    ASSERT_FALSE(alturas.empty());
    // Both sides are truth values: a page is 305 long exactly when the layout is frxPromissoria.
    // The name is compared as a string_view because comparing the two char pointers would test
    // addresses and not letters.
    for (double a : alturas)
      EXPECT_EQ(a == 305, c.modelo == std::string_view("frxPromissoria")) << a;
    const QString& t = textos[0];
    // Two instalments are listed in every layout, whether in two notes or in one document. This
    // count does not depend on MOD02, unlike the blocks counted next.
    EXPECT_EQ(t.count(QStringLiteral("Valor da Parcela : ")), 2) << t.toStdString();
    // One note per instalment, each with its title, the emitter and the customer; MOD02 once, each
    // instalment with its blanks to sign.
    for (const QString& bloco :
         {QStringLiteral("P R O M I S S Ó R I A"), QStringLiteral("Mercado Exemplo Ltda\nCNPJ: 11222333000181"),
          QStringLiteral("DADOS CLIENTE"), QStringLiteral("DADOS PARCELAMENTO")})
      EXPECT_EQ(t.count(bloco), c.mod02 ? 1 : 2) << bloco.toStdString() << "\n" << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Ass.:")), c.mod02 ? 2 : 0) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Assinatura do Cliente")), c.mod02 ? 1 : 2) << t.toStdString();
    // Counted together with the amount, so a value label without its 40,00 is noticed. The paid
    // instalment of 30,00 would not be counted here, but the count of labels above would then rise
    // to 3.
    EXPECT_EQ(t.simplified().count(QStringLiteral("Valor da Parcela : R$ 40,00")), 2) << t.toStdString();
    // Each instalment's due date; the emission date once per note, once in MOD02.
    for (int dias : {30, 60})
      EXPECT_EQ(t.simplified().count(QStringLiteral("Vencimento : ") + bv::DateToStr(bv::Date() + dias)), 1)
          << dias << "\n" << t.toStdString();
    EXPECT_EQ(t.simplified().count(QString::fromUtf8("Emissão : ") + bv::DateToStr(bv::Date() - 3)), c.mod02 ? 1 : 2)
        << t.toStdString();
    if (!c.mod02)
      for (const char* l : {"Documento : 41/1", "Documento : 41/2", "Parcela : 2/2"})
        EXPECT_TRUE(t.simplified().contains(QString::fromUtf8(l))) << l << "\n" << t.toStdString();
    // Each note's lines in reading order, its extra line between the form and the due date.
    if (!c.mod02) {
      // The expected order within the first note. The list is put together in steps, because the
      // extra line exists in some layouts only and has to be set in at its place.
      QStringList ordem{"P R O M I S S Ó R I A", "Nº do Caixa:", "Nº NF:", "DADOS CLIENTE", "Logradouro : ",
                        "Número : ", "Compl. : ", "Bairro : ", "CEP : ", "Cidade : ", "UF : ", "Tel. : ",
                        "Celular : ", "CPF/CNPJ: ", "Cód.: ", "DADOS PARCELAMENTO", "Documento : 41/1",
                        "Parcela : 1/2", "Emissão : ", "Forma de Pagamento : "};
      // Takes the part of the extra line before its first colon and puts the colon back, so
      // "Limite Restante : R$ 420,00" becomes "Limite Restante :". The amount is checked
      // separately below.
      if (c.linha) ordem << QString::fromUtf8(c.linha).section(u':', 0, 0) + u':';
      // The list goes on past the signature into the second note: its title and its document
      // number must follow. This shows that the notes are printed whole, one after the other, and
      // not mixed.
      ordem << QStringLiteral("Vencimento : ") << QStringLiteral("Valor da Parcela : ")
            << QStringLiteral("Assinatura do Cliente") << QStringLiteral("P R O M I S S Ó R I A")
            << QStringLiteral("Documento : 41/2");
      const QString simples = t.simplified();
      qsizetype de = 0;
      for (const QString& l : ordem) {
        const qsizetype i = simples.indexOf(l, de);
        EXPECT_GE(i, 0) << l.toStdString() << " after " << de << "\n" << t.toStdString();
        if (i < 0) break;
        // Continues behind the whole match here, unlike the searches that step on by one
        // character. It matters for the title, which occurs twice in the list and must be found at
        // two separate places.
        de = i + l.size();
      }
    }
    // Each label must be present exactly when the case names it. With both settings on, the limit
    // is printed and the balance must be absent, which the check for the expected line alone would
    // not reveal.
    for (const char* rotulo : {"Limite Restante : ", "Saldo em Aberto : "}) {
      const bool esperado = c.linha && QString::fromLatin1(c.linha).startsWith(QString::fromLatin1(rotulo));
      EXPECT_EQ(t.contains(QString::fromLatin1(rotulo)), esperado) << rotulo << "\n" << t.toStdString();
    }
    if (c.linha) EXPECT_TRUE(t.simplified().contains(QString::fromUtf8(c.linha))) << t.toStdString();
  }
}

// Finishing the sale runs the till's routine on the sale screen's data module.
// The settlement's receipt lists the items of the sale behind the settled instalment, by day, when the shop
// asks for them; a cancelled item is not listed.
TEST_F(Impressoes, TheSettlementReceiptListsTheItemsOfTheSale)
{
  // The receivable is settled, with the whole 80 received and nothing left, and it points to sale
  // 10, whose items are to be listed. Form 5 is what the debt was made with, form 1 what it was
  // paid with.
  Executa("update configuracao2 set pdv_exibeitens_reciboquitacao = true;"
          "insert into contasareceber (codcontasarecebeer, codcliente, codvenda, documento, parcela, valor, "
          "valorrecebido, valorresto, datavencimento, codformapagamento, codformapagamentonorecebimento, situacao) "
          "values (811, 70, 10, '41/1', '1/1', 80, 80, 0, current_date + 30, 5, 1, '1')");
  // A marked receivable is given as its own code, its sale and its order, with 0 where there is
  // none. Here it is receivable 811 of sale 10.
  r::ImprimeComprovanteRecebimento(70, {{811, 10, 0}});
  ASSERT_EQ(nomes, QStringList{"frxReciboQuitacao"});
  const QString ontem = bv::DateToStr(bv::Date() - 1);
  // The figures after the product are quantity, unit price and line value: 2,000 Feijão at 20,00
  // make 40,00. The day in front is the day of the sale and not that of the settlement.
  for (const QString& e : {ontem + QStringLiteral(" Arroz 1,000 40,00 40,00"),
                           ontem + QStringLiteral(" Feijão 2,000 20,00 40,00")})
    EXPECT_TRUE(textos[0].contains(e)) << e.toStdString() << "\n" << textos[0].toStdString();
  EXPECT_FALSE(textos[0].contains(QStringLiteral("7,00"))) << textos[0].toStdString();
}

// The settlement receipt's line of what stays owed only when the shop shows it; a second copy when the shop
// asks for two (on the station's queue: the preview shows a document once).
TEST_F(Impressoes, TheSettlementReceiptsBalanceLineAndSecondCopyFollowTheirSettings)
{
  Executa("insert into contasareceber (codcontasarecebeer, codcliente, codvenda, documento, parcela, valor, "
          "valorrecebido, valorresto, datavencimento, codformapagamento, codformapagamentonorecebimento, situacao) "
          "values (811, 70, 10, '41/1', '1/1', 80, 80, 0, current_date + 30, 5, 1, '1')");
  // The same receivable is printed with the setting on and then off, so the line can only come and
  // go with the setting.
  for (const bool saldo : {true, false}) {
    SCOPED_TRACE(saldo);
    Executa("update configuracao2 set pdvsaldorestantereciboquitacao = :s", {{"s", saldo}});
    ReabreConfiguracao();
    nomes.clear();
    textos.clear();
    r::ImprimeComprovanteRecebimento(70, {{811, 10, 0}});
    ASSERT_EQ(nomes, QStringList{"frxReciboQuitacao"});
    EXPECT_EQ(textos[0].contains(QStringLiteral("Restante em Aberto:")), saldo) << textos[0].toStdString();
  }
  bvtest::fakes::FakeCups cups(QStringLiteral("Balcao"));
  Executa("update configuracao set pdvvisualizarimpressoes = false");
  // A running total, as the queue keeps the jobs of earlier passes. One copy brings it to 1, and
  // the two copies of the second pass bring it to 3.
  int trabalhos = 0;
  for (const bool duas : {false, true}) {
    SCOPED_TRACE(duas);
    Executa("update configuracao2 set pdvreceberduasvias = :d", {{"d", duas}});
    ReabreConfiguracao();
    r::ImprimeComprovanteRecebimento(70, {{811, 10, 0}});
    trabalhos += duas ? 2 : 1;
    EXPECT_EQ(cups.Trabalhos(trabalhos).size(), trabalhos) << cups.Log().constData();
  }
}

// A form that asks for two copies prints its payment guide, its promissory note and its cheque voucher
// twice (on the station's queue: the preview shows a document once).
TEST_F(Impressoes, AFormsSecondCopyPrintsTheGuideTheNoteAndTheChequeTwice)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Balcao"));
  // One payment line is enough for all three documents: its form asks for the payment guide, prazo
  // with a receivable brings the promissory note, and cheque with a cheque row brings the voucher.
  Executa("update configuracao set pdvvisualizarimpressoes = false;"
          "update formapagamento set cheque = true, pdvimprimiguiapagamento = true where codformapagamento = 4;"
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, "
          "prazo, cheque) values (605, 10, 4, 'Cheque', 80, true, true);"
          "insert into contasareceber (codcliente, codvenda, codpgtomovimentoecf, documento, parcela, valor, "
          "datavencimento, codformapagamento, situacao) values (70, 10, 605, '41/1', '1/1', 80, current_date + 30, 4, '0');"
          "insert into cheque (codpgtomovimentoecf, bandamagnetica, bompara, valor) values (605, '<001>', "
          "current_date + 30, 80)");
  int trabalhos = 0;
  for (const bool duas : {false, true}) {
    SCOPED_TRACE(duas);
    Executa("update formapagamento set imprimiduasvias = :d where codformapagamento = 4", {{"d", duas}});
    ReabreConfiguracao();
    r::ImprimeRelatoriosVenda(10, true);
    // Three documents once make 3 jobs, and twice make 6 more, so the queue should hold 9 after
    // the second pass. A document that ignored the form's setting would leave the total below
    // that.
    trabalhos += duas ? 6 : 3;
    EXPECT_EQ(cups.Trabalhos(trabalhos).size(), trabalhos) << cups.Log().constData();
  }
}

// The production guide goes to the printer the shop names for it, the pick-up ticket to the station's; with
// no name both go to the station's.
TEST_F(Impressoes, TheProductionGuidePrintsOnItsOwnPrinter)
{
  // Two queues are needed to see where a document goes: Balcao as the station's own and Cozinha as
  // the one the shop names for production.
  bvtest::fakes::FakeCups cups(QStringLiteral("Balcao"));
  cups.AdicionaFila(QStringLiteral("Cozinha"));
  // Feijão is the one product marked for the kitchen, so its name on a page identifies the
  // production guide, as the pick-up ticket lists no items.
  Executa("update configuracao set pdvvisualizarimpressoes = false;"
          "update configuracao2 set pdvguiaretirada = true, guiaproducaopdv = 'Cozinha';"
          "update produto set imprimirguiaproducaopdv = (codproduto = 902)");
  ReabreConfiguracao();
  presenter->respostas[QStringLiteral("Deseja Imprimir Guia Retirada / Produção?")] = true;
  r::ImprimeRelatoriosVenda(10, true);
  const QList<QByteArray> cozinha = cups.Trabalhos(1, QStringLiteral("Cozinha"));
  ASSERT_EQ(cozinha.size(), 1) << cups.Log().constData();
  // The number of jobs alone would not show that the right document reached the kitchen, so the
  // text is taken back out of the printed PDF.
  EXPECT_TRUE(TextoPdf(cozinha[0]).contains(QStringLiteral("Feijão"))) << TextoPdf(cozinha[0]).toStdString();
  // Without a queue name the jobs of the station's queue are meant. One job here, with one in the
  // kitchen, accounts for both guides.
  const QList<QByteArray> balcao = cups.Trabalhos(1);
  ASSERT_EQ(balcao.size(), 1) << cups.Log().constData();
  // Titles are set with spaces between the letters, so the blanks are removed before the word is
  // looked for.
  EXPECT_TRUE(TextoPdf(balcao[0]).remove(QLatin1Char(' ')).contains(QStringLiteral("RETIRADA")))
      << TextoPdf(balcao[0]).toStdString();

  Executa("update configuracao2 set guiaproducaopdv = ''");
  ReabreConfiguracao();
  r::ImprimeRelatoriosVenda(10, true);
  // The first run left one job on the station's queue and the second adds both guides, which makes
  // 3. The kitchen queue must still hold the single job of the first run.
  EXPECT_EQ(cups.Trabalhos(3).size(), 3) << cups.Log().constData();
  EXPECT_EQ(cups.Trabalhos(1, QStringLiteral("Cozinha")).size(), 1);
}

// Follows a printing failure through its stages: the error is raised to the caller, the log names
// the routine and the message, and closing the sale still succeeds and frees the till while the
// user is shown a message.
TEST_F(Impressoes, AFailingPrinterIsLoggedAndRaisedToTheFinishingStep)
{
  // The sale needs at least one document that really goes to a printer. Without the payment guide
  // nothing would be sent and the unreachable server would go unnoticed; with the preview on, it
  // would not be contacted either.
  Executa("update configuracao set pdvvisualizarimpressoes = false; update formapagamento set pdvimprimiguiapagamento = true "
          "where codformapagamento = 2; insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago) "
          "values (10, 2, 'Vale', 80)");
  ReabreConfiguracao();
  // CUPS_SERVER tells the CUPS client library which server to use. It is set for the whole process
  // and taken back further down, once the sale has been closed with the printer still out of
  // reach.
  qputenv("CUPS_SERVER", "127.0.0.1:9"); // nobody listens
  // Starts from no log at all, so that whatever is read afterwards was written by this failure and
  // not by an earlier one.
  QFile::remove(TFuncoesUteis::ArquivoLog());
  QString falha;
  try {
    // Called through the hook the till uses and not through the report routine itself, so that the
    // path of the finishing step is the one under test.
    bv::pdv::ganchos::ImprimeRelatoriosVenda(10, true);
    ADD_FAILURE() << "a printer that cannot be reached printed";
  } catch (const std::exception& e) {
    falha = bv::ExceptionMessage(e);
  }
  // The error log names the routine with the message raised.
  QFile log(TFuncoesUteis::ArquivoLog());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString registro = QString::fromUtf8(log.readAll());
  // An empty message would make the search below meaningless, because every text contains the
  // empty string.
  ASSERT_FALSE(falha.isEmpty());
  for (const QString& t : {QStringLiteral("ImprimeRelatoriosVenda"), falha})
    EXPECT_TRUE(registro.contains(t)) << t.toStdString() << "\n" << registro.toStdString();
  // Finishing the sale goes on: the failure is shown, the till is freed.
  ASSERT_EQ(Texto("select status from caixa where codcaixa = 1"), "Em Venda");
  // The same document is due again and the server is still unreachable, yet the call must report
  // success: a sale that is paid may not remain open because of a printer.
  EXPECT_TRUE(PDV::FechaVenda(10, false));
  qunsetenv("CUPS_SERVER");
  EXPECT_EQ(Texto("select status from caixa where codcaixa = 1"), "Livre");
  // Stops the test when nothing was shown, since back() on an empty list has no defined result.
  ASSERT_FALSE(presenter->vistos.empty());
  EXPECT_FALSE(presenter->vistos.back().Texto.isEmpty());
}

// Prints a coupon for a whole item, asks for one that does not exist, and then prints a coupon for
// part of an item. The difference between the first and the last lies in the coupon row: without
// sequence and quantity it stands for the whole item and shows no quantity.
TEST_F(Impressoes, TheExchangeCouponNamesTheSaleTheItemAndTheShopLines)
{
  Executa("update configuracao set linhacupomtroca01 = 'Trocas em até 30 dias', linhacupomtroca02 = 'Com a etiqueta', "
          "linhacupomtroca03 = 'Só na loja';"
          "insert into cupomdetroca (codcupomdetroca, codvenda, codproduto) values (31, 10, 902)");
  ReabreConfiguracao();
  r::ImprimeCupomDeTroca(31);
  r::ImprimeCupomDeTroca(32); // no such coupon: nothing
  // One name after two calls covers both outcomes: coupon 31 was printed and coupon 32 was not.
  ASSERT_EQ(nomes, QStringList{"frxCupomDeTroca"});
  for (const char* e : {"CUPOM DE TROCA", "Mercado Exemplo Ltda", "VENDA ORIGINAL .......: 41", "Nº CUPOM DE TROCA .: 31",
                        "Trocas em até 30 dias", "CÓDIGO........: 902", "DESCRIÇÃO :Feijão"})
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8(e))) << e << "\n" << textos[0].toStdString();
  EXPECT_FALSE(textos[0].contains(QStringLiteral("QUANTIDADE"))) << "the whole item";
  // The shop's three lines in their order, then the product.
  const qsizetype l1 = textos[0].indexOf(QString::fromUtf8("Trocas em até 30 dias")),
                  l2 = textos[0].indexOf(QStringLiteral("Com a etiqueta")), l3 = textos[0].indexOf(QString::fromUtf8("Só na loja")),
                  produto = textos[0].indexOf(QStringLiteral("DADOS PRODUTO"));
  // The comparison with 0 rules out a missing first line. The others follow from the chain,
  // because a missing line gives -1 and cannot be greater than the one before it.
  EXPECT_TRUE(0 <= l1 && l1 < l2 && l2 < l3 && l3 < produto) << textos[0].toStdString();
  // The sale's till and day, from the sale itself.
  for (const QString& e : {QStringLiteral("Nº do Caixa: 007"),
                           QStringLiteral("DATA VENDA ...............: ") + bv::DateToStr(bv::Date() - 1)})
    EXPECT_TRUE(textos[0].contains(e)) << e.toStdString() << "\n" << textos[0].toStdString();

  // A coupon for one of the item's two units says so.
  Executa("insert into cupomdetroca (codcupomdetroca, codvenda, codproduto, sequencia, quantidadetroca) "
          "select 33, 10, 902, sequencia, 1 from produtovenda where codvenda = 10 and codproduto = 902");
  // Coupon 33 takes its sequence from the sale's own item row, which ties it to that item, and
  // covers 1 of the 2 units sold.
  r::ImprimeCupomDeTroca(33);
  ASSERT_EQ(textos.size(), 2);
  EXPECT_TRUE(textos[1].contains(QString::fromUtf8("QUANTIDADE....: 1"))) << textos[1].toStdString();
}

// The cancellation guide asks "Imprimir NFC-e ?" when told to, with "Não" focused when told so; "Não" prints
// nothing. Without a NFC-e row the guide is still printed.
TEST_F(Impressoes, TheCancellationGuideAsksFirstWhenTold)
{
  // Sale 13 is the cancelled sale of this test. Its reason is written here because the guide
  // prints it on a line of its own.
  Executa("update venda set justificativacancelamento = 'Cliente desistiu' where codvenda = 13");
  // Besides the documents, a case states the kind of each question. The kind carries the focused
  // button: TASimNao has "Sim" focused and TANaoSim has "Não".
  struct Caso {
    const char* nome;
    const char* sql;
    bool resposta;
    std::vector<bv::TTipoAlerta> perguntas;
    QStringList documentos;
  } casos[] = {
      {"no question", "select 1", false, {}, {"frxGuiaCancelamento"}},
      {"asked, Sim focused, Sim", "update configuracao set pdvperguntaimprimircupom = true", true, {bv::TASimNao},
       {"frxGuiaCancelamento"}},
      {"asked, Não focused, Não",
       "update configuracao set pdvperguntaimprimircupom = true, pdvperguntaimprimirdiretononao = true", false,
       {bv::TANaoSim}, {}},
  };
  for (const Caso& c : casos) {
    // Both settings are put back before the case's own statement. The first case changes nothing
    // and uses a harmless select to fill its place in the table.
    Executa("update configuracao set pdvperguntaimprimircupom = false, pdvperguntaimprimirdiretononao = false");
    Executa(c.sql);
    ReabreConfiguracao();
    presenter->vistos.clear();
    presenter->respostas[QStringLiteral("Imprimir NFC-e ?")] = c.resposta;
    nomes.clear();
    r::ImprimeGuiaCancelamento(13);
    std::vector<bv::TTipoAlerta> perguntas;
    // Only this question is collected, by its exact text, so another message shown during printing
    // does not count as an extra question.
    for (const auto& p : presenter->vistos)
      if (p.Texto == QStringLiteral("Imprimir NFC-e ?")) perguntas.push_back(p.Tipo);
    EXPECT_EQ(perguntas, c.perguntas) << c.nome;
    EXPECT_EQ(nomes, c.documentos) << c.nome;
  }
  // The guide of the first case: the NFC-e's status as its title, then the sale.
  ASSERT_FALSE(textos.isEmpty());
  // Each pattern is anchored at both ends and the match works line by line, so the whole line has
  // to agree and not just part of it. The text examined is the first one recorded: textos is not
  // cleared in the loop, and it still begins with the guide of the first case.
  for (const QString& e : {QStringLiteral("^Cancelada$"), QStringLiteral("^Caixa : +007$"), QStringLiteral("^Nº NF : +40$"),
                           QStringLiteral("^Data Emissão : +") + bv::DateToStr(bv::Date() - 1) + u'$',
                           QStringLiteral("^Valor Total: +R\\$ 12,00$"), QStringLiteral("^Motivo : Cliente desistiu$"),
                           QStringLiteral("^Mercado Exemplo Ltda$"), QStringLiteral("^CNPJ: 11222333000181$"),
                           QStringLiteral("^Assinatura do Operador$")})
    EXPECT_TRUE(textos[0].contains(QRegularExpression(e, QRegularExpression::MultilineOption)))
        << e.toStdString() << "\n" << textos[0].toStdString();
  Executa("delete from nfce where codvenda = 13; update configuracao set pdvperguntaimprimircupom = false");
  ReabreConfiguracao();
  r::ImprimeGuiaCancelamento(13);
  // The list was last cleared at the start of the final case, which printed nothing, so the one
  // name in it belongs to the call just made.
  EXPECT_EQ(nomes, QStringList{"frxGuiaCancelamento"}) << "no NFC-e row: an empty guide";
  for (const QString& e : {QStringLiteral("007"), QStringLiteral("12,00"), QStringLiteral("Cliente desistiu")})
    EXPECT_FALSE(textos.last().contains(e)) << e.toStdString() << "\n" << textos.last().toStdString();
}

// Prints three documents that are asked for on their own: the order, the cancellation guide and
// the promotion coupon. All rows are prepared in one go, and the coupon comes out three times
// because qtdimpressaocupompromorecibo is 3.
TEST_F(Impressoes, OnDemandDocumentsCarryTheirContent)
{
  // The figures are chosen to be told apart on paper: 2 coupons won against 3 prints, and an item
  // discount of 5 beside the sale's own 3, which the totals show together as 8,00.
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco) values "
          "(10, 1, 'Dinheiro', 100, 20);"
          "update venda set justificativacancelamento = 'Cliente desistiu da compra', trocovenda = 20 where codvenda = 10;"
          "update produtovenda set descontoitem = 5 where codvenda = 10 and codproduto = 902;"
          "update configuracao2 set pdvrelpedido_exibir_desconto = true;"
          "insert into promocao (codpromocao, descricao, obs, promoreciboumcupomparacadavalorminimo) values "
          "(3, 'Sorteio de Natal', 'Concorra a uma cesta', false);"
          "update venda set codpromocao = 3, qtdcupompromocao = 2, qtdimpressaocupompromorecibo = 3 where codvenda = 10;"
          "update venda set codoperador = 5, sequenciadiaria = 17, codvendedor = 62, "
          "informacaocomplementaradicional = 'Entregar após as 18h' where codvenda = 10;"
          "insert into vendedor (codvendedor, nome) values (62, 'Beto Vendas');"
          "update cliente set logradouro = 'Rua das Flores', numero = '12', complemento = 'Fundos', bairro = 'Centro', "
          "telefone = '1133334444', celular = '11999998888' where codcliente = 70;");
  ReabreConfiguracao();
  r::ImprimePedidoVenda(10, false);
  r::ImprimeGuiaCancelamento(10); // no NFC-e row for sale 10 in this shop: printed with an empty body
  r::ImprimeCupomPromocional(10);
  ASSERT_EQ(nomes, (QStringList{"frxPedido", "frxGuiaCancelamento", "frxPromoCupom", "frxPromoCupom", "frxPromoCupom"}));
  // The product total of 85,00 is the 40,00 of Arroz and the 45,00 of Feijão, that is its 40,00
  // with the item discount of 5,00 added back. The same 5,00 appears under the item, which is
  // followed by its net value of 40,00.
  for (const char* e : {"P E D I D O", "NÃO É DOCUMENTO FISCAL", "DADOS CLIENTE", "Maria do Crediário", "Desconto: R$ 5,00",
                        "Valor Líquido: R$ 40,00", "Troco.................: R$ 20,00", "Dinheiro 100,00 20,00",
                        "Caixa:007", "Operador:Ana Operadora", "Sequência:17", "Total Produtos.: R$ 85,00",
                        "Taxa Entrega....: R$ 5,00", "Desconto...........: R$ 8,00", "Total GERAL.....: R$ 80,00",
                        "CPF/CNPJ: 52998224725", "Cód.: 70", "Rua das Flores", "12,  Fundos - Centro",
                        "Tel: 1133334444 Cel:  11999998888"})
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8(e))) << e << "\n" << textos[0].toStdString();
  // The blocks in their order, each with its heads: the item with its unit and total before its own discount.
  QStringList blocos{"P E D I D O", "CNPJ: 11222333000181", "Data:" + bv::DateToStr(bv::Date() - 1),
                     "Vendedor:Beto Vendas", "PRODUTOS", "QTD", "Unt.", "Total", "902 Feijão", "2 22,50 45,00",
                     "Desconto: R$ 5,00", "TOTAIS", "PAGAMENTOS", "F. PAGAMENTO", "Vlr. Pago", "Troco",
                     "Dinheiro 100,00 20,00", "Entregar após as 18h"};
  qsizetype de = 0;
  const QString pedido = textos[0].simplified();
  for (const QString& b : blocos) {
    // Unlike the other ordered searches this one goes on after a miss, from the last place that
    // was found, so a single failing run can report several missing blocks.
    const qsizetype i = pedido.indexOf(b, de);
    EXPECT_GE(i, 0) << b.toStdString() << "\n" << pedido.toStdString();
    if (i >= 0) de = i + b.size();
  }
  EXPECT_TRUE(textos[1].contains(QStringLiteral("Assinatura do Operador")));
  // The third text is the first of the three coupon prints. The order and the cancellation guide
  // come before it.
  for (const char* e : {"Sorteio de Natal", "CLIENTE", "Nome: Maria do Crediário", "Telefone: 1133334444",
                        "Concorra a uma cesta",
                        "Nº do Caixa: 007", "Nº NF: 41", "Mercado Exemplo Ltda", "11222333000181"})
    EXPECT_TRUE(textos[2].contains(QString::fromUtf8(e))) << e << "\n" << textos[2].toStdString();
  // The text is cut into lines and compared with whole lines. A search for the character 2 would
  // be satisfied by any date or telephone number.
  EXPECT_TRUE(textos[2].split(u'\n').contains(QStringLiteral("2"))) << "the coupons won, alone on their line\n"
                                                                    << textos[2].toStdString();
}

// The promotion coupon: at least one print; the customer band only for a sale with a customer, the picture
// band only for a promotion with a picture, and the NF number in place of the coupon count when the promotion
// gives one coupon per multiple of its minimum value.
TEST_F(Impressoes, ThePromotionCouponsCopiesAndBandsFollowTheSaleAndThePromotion)
{
  // Holds the encoded picture for the whole test. The image and the buffer that fill it live in a
  // block of their own and are gone before the bytes are used.
  QByteArray png;
  {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
  }
  QList<int> figuras;
  // Replaces the recording hook to count the pictures as well. The parameter r is the prepared
  // report and hides the namespace alias of the same name inside this function.
  bv::ganchos::VisualizaRelatorio = [this, &figuras](const bv::report::RelatorioPreparado& r,
                                                     const std::function<void()>&) {
    nomes << r.Nome;
    textos << TextoDe(r);
    int n = 0;
    for (const auto& p : r.Paginas)
      for (const auto& i : p.Itens)
        n += i.Tipo == bv::report::TipoObjeto::Imagem;
    // Kept in step with nomes and textos, one number per print, so the same position refers to the
    // same document in all three.
    figuras << n;
  };
  // The number of prints stored with the sale and the three properties that decide the bands. The
  // customer code has a default of 70 and is given only in the case that tries code 1, the lowest
  // one used here.
  const struct Caso {
    const char* nome;
    int copias;
    bool cliente, figura, umPorValor;
    int codcliente = 70;
  } casos[] = {
      {"no copies asked: one", 0, true, false, false},
      {"a negative count: one", -2, false, true, true},
      {"three copies: three prints", 3, true, true, false},
      {"the first customer code has its band", 1, true, false, false, 1},
  };
  // Customer 1 bears the same name as customer 70, so the check of the customer band works for
  // both codes without a branch.
  Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo, limite) values "
          "(1, 'Maria do Crediário', '11144477735', false, 0)");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    nomes.clear();
    textos.clear();
    figuras.clear();
    // The link from the sale is removed first, so no row still refers to the promotion when it is
    // deleted.
    Executa("update venda set codpromocao = null; delete from promocao");
    Executa("insert into promocao (codpromocao, descricao, obs, promoreciboumcupomparacadavalorminimo, "
            "logo) values (3, 'Sorteio de Natal', 'Concorra a uma cesta', :u, decode(:l, 'hex'))",
            {{"u", c.umPorValor}, {"l", c.figura ? QString::fromLatin1(png.toHex()) : QString()}});
    // A case expression without an else branch yields null, so a case without a customer clears
    // codcliente and does not keep that of the case before.
    Executa("update venda set codpromocao = 3, qtdcupompromocao = 2, qtdimpressaocupompromorecibo = :q, "
            "codcliente = case when :c then :cod end where codvenda = 10",
            {{"q", c.copias}, {"c", c.cliente}, {"cod", c.codcliente}});
    r::ImprimeCupomPromocional(10);
    // Counts of 0 and -2 both give one print through the maximum, while 3 gives three. The
    // comparison also requires that each print is the same document.
    ASSERT_EQ(nomes, QStringList(std::max(1, c.copias), QStringLiteral("frxPromoCupom")));
    EXPECT_EQ(textos[0].contains(QStringLiteral("Nome: Maria do Crediário")), c.cliente)
        << textos[0].toStdString();
    EXPECT_EQ(textos[0].contains(QStringLiteral("CLIENTE")), c.cliente);
    EXPECT_EQ(figuras[0], c.figura ? 1 : 0);
    // The two checks belong together: a promotion with one coupon per multiple of its minimum
    // shows the invoice number, any other shows the 2 coupons won alone on their line. Each text
    // must be absent where the other is expected.
    EXPECT_EQ(textos[0].split(u'\n').contains(QStringLiteral("2")), !c.umPorValor) << textos[0].toStdString();
    EXPECT_EQ(textos[0].contains(QRegularExpression(QStringLiteral("NF Nº: +41"))), c.umPorValor)
        << textos[0].toStdString();
  }
  nomes.clear();
  Executa("update venda set codpromocao = null where codvenda = 10");
  r::ImprimeCupomPromocional(10);
  EXPECT_TRUE(nomes.isEmpty()) << "a sale that won no promotion prints nothing";
}

// The order document: no customer block for a sale without one; the item's discount under the item only
// when the shop shows it, the totals in any case; a sale whose items are all cancelled has an empty header.
TEST_F(Impressoes, TheOrderDocumentShowsItsCustomerAndItemValuesAsConfigured)
{
  // The sale has no customer, one item has a discount of 5, and showing discounts under the item
  // is switched off. This separates what the setting hides from what the totals must state
  // regardless.
  Executa("update venda set codcliente = null where codvenda = 10;"
          "update produtovenda set descontoitem = 5 where codvenda = 10 and codproduto = 902;"
          "update configuracao2 set pdvrelpedido_exibir_desconto = false");
  ReabreConfiguracao();
  r::ImprimePedidoVenda(10, false);
  ASSERT_EQ(nomes, QStringList{"frxPedido"});
  EXPECT_FALSE(textos[0].contains(QStringLiteral("DADOS CLIENTE"))) << textos[0].toStdString();
  EXPECT_TRUE(textos[0].contains(QStringLiteral("Pedido:41"))) << textos[0].toStdString();
  EXPECT_FALSE(textos[0].contains(QStringLiteral("Desconto: R$ 5,00"))) << textos[0].toStdString();
  EXPECT_FALSE(textos[0].contains(QStringLiteral("Valor Líquido:"))) << textos[0].toStdString();
  // The item's 5,00 and the sale's 3,00.
  EXPECT_TRUE(textos[0].contains(QStringLiteral("Desconto...........: R$ 8,00"))) << textos[0].toStdString();
  // The items in the order of their sequence, not of their codes or of their rows.
  Executa("update produtovenda set sequencia = sequencia + 1000 where codvenda = 10 and codproduto = 901");
  nomes.clear();
  textos.clear();
  r::ImprimePedidoVenda(10, false);
  ASSERT_EQ(textos.size(), 1);
  // The search for the two products starts at the heading of the item block, so a mention further
  // up could not decide the order. Arroz would come first by code; raising its sequence by 1000
  // puts it behind Feijão.
  const qsizetype produtos = textos[0].indexOf(QStringLiteral("PRODUTOS"));
  EXPECT_LT(textos[0].indexOf(QStringLiteral("Feijão"), produtos), textos[0].indexOf(QStringLiteral("Arroz"), produtos))
      << textos[0].toStdString();

  // An item's surcharge likewise: under the item only when the shop shows it, in the totals always.
  Executa("update produtovenda set acrescimoitem = 2 where codvenda = 10 and codproduto = 902");
  for (const bool exibe : {true, false}) {
    SCOPED_TRACE(exibe);
    Executa("update configuracao2 set pdvrelpedido_exibir_acrescimo = :e", {{"e", exibe}});
    nomes.clear();
    textos.clear();
    r::ImprimePedidoVenda(10, false);
    ASSERT_EQ(nomes, QStringList{"frxPedido"});
    // The item before its own values is worth 40 + 5 - 2 = 43,00. The net value under it counts
    // only what is shown there, so with the discount hidden it is 45,00. The product total is the
    // 40,00 of Arroz plus these 43,00.
    EXPECT_EQ(textos[0].contains(QStringLiteral("Acréscimo: R$ 2,00")), exibe) << textos[0].toStdString();
    // A surcharge alone also gives the net value under the item: 43,00 + 2,00.
    EXPECT_EQ(textos[0].contains(QStringLiteral("Valor Líquido: R$ 45,00")), exibe) << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("Acréscimo.........: R$ 2,00"))) << textos[0].toStdString();
    // The products' total before the item values: their discount added back, their surcharge taken off.
    EXPECT_TRUE(textos[0].contains(QStringLiteral("Total Produtos.: R$ 83,00"))) << textos[0].toStdString();
  }
  Executa("update produtovenda set acrescimoitem = 0 where codvenda = 10");
  // The sale's own value above zero is a surcharge: the totals count it there and not as a discount.
  Executa("update venda set descontoacrescimoproduto = 4 where codvenda = 10");
  nomes.clear();
  textos.clear();
  r::ImprimePedidoVenda(10, false);
  ASSERT_EQ(nomes, QStringList{"frxPedido"});
  EXPECT_TRUE(textos[0].contains(QStringLiteral("Acréscimo.........: R$ 4,00"))) << textos[0].toStdString();
  // The sale's value no longer counts as a discount, so only the 5,00 of the item remains where
  // 8,00 stood before.
  EXPECT_TRUE(textos[0].contains(QStringLiteral("Desconto...........: R$ 5,00"))) << textos[0].toStdString();
  nomes.clear();
  textos.clear();

  // Marks every item of the sale as cancelled. The document is still printed, but neither the
  // sale's number nor a product may appear and the total falls to zero.
  Executa("update produtovenda set statusatualizado = true where codvenda = 10");
  r::ImprimePedidoVenda(10, false);
  ASSERT_EQ(nomes.size(), 1);
  EXPECT_FALSE(textos[0].contains(QStringLiteral("Pedido:41"))) << textos[0].toStdString();
  EXPECT_FALSE(textos[0].contains(QStringLiteral("Feijão"))) << textos[0].toStdString();
  EXPECT_TRUE(textos[0].contains(QStringLiteral("Total GERAL.....: R$ 0,00"))) << textos[0].toStdString();
}

// The order document's header carries the sale's time beside its day; an item's unit price and total stand
// before its own discount and surcharge, and the totals count the items' line values with their item values.
TEST_F(Impressoes, TheOrderDocumentsTimeUnitPricesAndTotalsCountEveryItemValue)
{
  // Gives the item four different amounts, so that a value left out, or counted with the wrong
  // sign, leads to a sum of its own: 5 and 2 as the item's own discount and surcharge, 1 and 0,50
  // as those of its line.
  Executa("update produtovenda set descontoitem = 5, acrescimoitem = 2, desconto = 1, acrescimo = 0.5 "
          "where codvenda = 10 and codproduto = 902");
  r::ImprimePedidoVenda(10, false);
  ASSERT_EQ(nomes, QStringList{"frxPedido"});
  const QString pedido = textos[0].simplified();
  // 20 + 5/2 - 2/2 and 40 + 5 - 2; desconto 1 + 5 + the sale's 3; acrescimo 0,50 + 2.
  for (const QString& e : {QStringLiteral("Data:") + bv::DateToStr(bv::Date() - 1) + QStringLiteral(" 22:30"),
                           QStringLiteral("902 Feijão 2 21,50 43,00"), QStringLiteral("Desconto...........: R$ 9,00"),
                           QStringLiteral("Acréscimo.........: R$ 2,50")})
    EXPECT_TRUE(pedido.contains(e)) << e.toStdString() << "\n" << pedido.toStdString();
  // Shown under the item, its line values count with its item values: 1 + 5, 0,50 + 2, 43 - 6 + 2,50.
  Executa("update configuracao2 set pdvrelpedido_exibir_desconto = true, pdvrelpedido_exibir_acrescimo = true");
  textos.clear();
  r::ImprimePedidoVenda(10, false);
  ASSERT_EQ(textos.size(), 1);
  EXPECT_TRUE(textos[0].simplified().contains(QStringLiteral(
      "902 Feijão 2 21,50 43,00 Desconto: R$ 6,00 Acréscimo: R$ 2,50 Valor Líquido: R$ 39,50")))
      << textos[0].toStdString();
}

// The order document lists only the sale's payment lines that stand, and the till's order road prints its
// second copy exactly when the shop asks for two.
TEST_F(Impressoes, TheOrderDocumentListsTheLivePaymentsAndItsSecondCopyFollowsTheSetting)
{
  // The amount of 77,77 is used for no other payment in this test, so finding it could only mean
  // that the cancelled line was listed.
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, cancelado) "
          "values (10, 3, 'Cartão', 77.77, 0, true)");
  r::ImprimePedidoVenda(10, false);
  ASSERT_EQ(nomes, QStringList{"frxPedido"});
  EXPECT_FALSE(textos[0].contains(QStringLiteral("77,77"))) << "a cancelled line\n" << textos[0].toStdString();
  // The live lines in the order they were made: not by form, name or amount.
  Executa("insert into formapagamento (codformapagamento, descricao) values (41, 'Alfa Cartão'), (42, 'Zeta Vale'), "
          "(43, 'Meio Pix');"
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, formapagamento, valorpago, "
          "troco, cancelado) values (400, 10, 42, 'Zeta Vale', 30.03, 0, false), (450, 10, 41, 'Alfa Cartão', 10.01, 0, "
          "false), (500, 10, 43, 'Meio Pix', 20.02, 0, false)");
  nomes.clear();
  textos.clear();
  r::ImprimePedidoVenda(10, false);
  ASSERT_EQ(textos.size(), 1);
  const QString pedido = textos[0].simplified();
  // The numbers 400, 450 and 500 are the order in which the lines were made. The data makes every
  // other order differ: by form code or name Alfa would come first, and by amount as well.
  const qsizetype zeta = pedido.indexOf(QStringLiteral("Zeta Vale 30,03")), alfa = pedido.indexOf(QStringLiteral("Alfa Cartão 10,01")),
                  meio = pedido.indexOf(QStringLiteral("Meio Pix 20,02"));
  EXPECT_TRUE(zeta >= 0 && zeta < alfa && alfa < meio) << pedido.toStdString();

  bvtest::fakes::FakeCups cups(QStringLiteral("Balcao"));
  Executa("update configuracao set pdvvisualizarimpressoes = false");
  int trabalhos = 0;
  for (const bool duas : {false, true}) {
    SCOPED_TRACE(duas);
    Executa("update configuracao2 set pdvpedidoduasvidas = :d", {{"d", duas}});
    ReabreConfiguracao();
    // This is the road the till itself uses, which takes its copies from the setting; the calls
    // above went to the document directly. The queue holds 1 job after the first pass and 3 after
    // the second.
    r::ImprimePedidoPDV(10);
    trabalhos += duas ? 2 : 1;
    EXPECT_EQ(cups.Trabalhos(trabalhos).size(), trabalhos) << cups.Log().constData();
  }
}

// The settlement receipt's lines are the marked receivables; its items are listed only when the shop asks
// and a marked receivable comes from a sale or an order, both kinds together, one line per product and day.
TEST_F(Impressoes, TheSettlementReceiptsLinesAndItemsFollowTheMarkedReceivables)
{
  // The four receivables stand for four origins: 811 from sale 10 and settled within a shift, 812
  // from order 60 and settled outside one, 813 from neither, and 814 still open. The first two
  // were paid in different forms, 1 and 3, which later shows whose form the receipt names.
  Executa("insert into pedidovenda (codpedidovenda, datapedido) values (60, current_date - 1);"
          "insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valortotal) values "
          "(60, 901, 2, 70);"
          "insert into contasareceber (codcontasarecebeer, codcliente, codvenda, codpedidovenda, documento, "
          "parcela, valor, valorrecebido, valorresto, datavencimento, codformapagamento, "
          "codformapagamentonorecebimento, situacao, codmovimentoacumulado) values "
          "(811, 70, 10, null, '41/1', '1/1', 80, 80, 0, current_date + 30, 5, 1, '1', 100),"
          "(812, 70, null, 60, 'P60/1', '1/1', 70, 70, 0, current_date + 30, 5, 3, '1', null),"
          "(813, 70, null, null, 'AVULSA', '1/1', 9, 9, 0, current_date + 30, 5, 1, '1', null),"
          "(814, 70, null, null, 'ABERTA', '1/1', 6, 0, 6, current_date + 30, 5, 1, '0', null)");
  const QString ontem = bv::DateToStr(bv::Date() - 1);
  // Today, read on both sides of the printing so that a midnight between them cannot fail the heading.
  const QString antes = bv::DateToStr(bv::Date());
  // A choice of marked receivables and the texts that must and must not appear. Only the texts of
  // the last case are still there after the loop, and the checks below rely on that case being the
  // one with a sale and an order.
  const struct Caso {
    const char* nome;
    bool exibeItens;
    std::vector<r::TContaRecebida> marcadas;
    QStringList tem, naoTem;
  } casos[] = {
      {"nothing marked",
       true,
       {},
       {"Maria do Crediário", "Total Pago ..........: R$ 0,00"},
       {"41/1", "Arroz"}},
      {"items not shown",
       false,
       {{811, 10, 0}},
       {"41/1", "Total Pago ..........: R$ 80,00"},
       {"Arroz", "P60/1"}},
      {"neither sale nor order", true, {{813, 0, 0}}, {"AVULSA"}, {"Arroz", "Feijão"}},
      {"not settled", true, {{814, 0, 0}}, {"Total Pago ..........: R$ 0,00"}, {"ABERTA"}},
      {"a sale and an order",
       true,
       {{811, 10, 0}, {812, 0, 60}},
       {"41/1", "P60/1", "Total Pago ..........: R$ 150,00", ontem + " Arroz 3,000 36,67 110,00",
        ontem + " Feijão 2,000 20,00 40,00"},
       {"AVULSA"}},
  };
  // The receipt itself comes out in every case, also with nothing marked, where its total is 0,00.
  // In the last case Arroz occurs in both the sale and the order on the same day and becomes one
  // line: 1 + 2 units, 40 + 70 = 110,00, and 110 / 3 gives the unit price of 36,67.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("update configuracao2 set pdv_exibeitens_reciboquitacao = :e", {{"e", c.exibeItens}});
    nomes.clear();
    textos.clear();
    r::ImprimeComprovanteRecebimento(70, c.marcadas);
    ASSERT_EQ(nomes, QStringList{"frxReciboQuitacao"});
    for (const QString& e : c.tem)
      EXPECT_TRUE(textos[0].contains(e)) << e.toStdString() << "\n" << textos[0].toStdString();
    for (const QString& e : c.naoTem)
      EXPECT_FALSE(textos[0].contains(e)) << e.toStdString() << "\n" << textos[0].toStdString();
  }
  const QString depois = bv::DateToStr(bv::Date());
  // Of the last case: the heading with the till of the shift that settled the first line and the moment of
  // printing, the customer's block, each settled line with its value and remainder, in the order marked, and
  // the form of the last line.
  const QString recibo = textos.value(0).simplified();
  const QString cabecalho =
      QStringLiteral("R E C I B O Mercado Exemplo Ltda CNPJ: 11222333000181 Nº do Caixa: 007 Data / Hora : ");
  EXPECT_TRUE(recibo.contains(cabecalho + antes) || recibo.contains(cabecalho + depois)) << recibo.toStdString();
  EXPECT_TRUE(recibo.contains(QStringLiteral("DADOS CLIENTE Maria do Crediário Logradouro : ")) &&
              recibo.indexOf(QStringLiteral("Cód.: 70")) < recibo.indexOf(QStringLiteral("DADOS QUITAÇÃO")))
      << recibo.toStdString();
  // One run of text covers the headings and both lines, which fixes their order and excludes
  // anything between them. Each line has its document, its value and what is left of it.
  EXPECT_TRUE(recibo.contains(QStringLiteral("Documento VALOR Resto 41/1 R$ 80,00 R$ 0,00 P60/1 R$ 70,00 R$ 0,00")))
      << recibo.toStdString();
  EXPECT_TRUE(recibo.contains(QStringLiteral("Pago Em .............: ") +
                              Texto("select descricao from formapagamento where codformapagamento = 3")))
      << recibo.toStdString();
  // Marked the other way round: the lines in that order, the till of the first (settled outside a shift:
  // none) and the form of the last.
  textos.clear();
  // The same two receivables in the opposite order. Number 812 now comes first and has no shift,
  // so the till number is left empty, and 811 comes last, so form 1 is named.
  r::ImprimeComprovanteRecebimento(70, {{812, 0, 60}, {811, 10, 0}});
  const QString inverso = textos.value(0).simplified();
  for (const QString& e :
       {QStringLiteral("Nº do Caixa: Data / Hora"),
        QStringLiteral("Documento VALOR Resto P60/1 R$ 70,00 R$ 0,00 41/1 R$ 80,00 R$ 0,00"),
        QStringLiteral("Pago Em .............: ") + Texto("select descricao from formapagamento where codformapagamento = 1")})
    EXPECT_TRUE(inverso.contains(e)) << e.toStdString() << "\n" << inverso.toStdString();

  // A sale's item counts with its surcharge added and its discount taken off: 40 + 1 - 4.
  Executa("update configuracao2 set pdv_exibeitens_reciboquitacao = true;"
          "update produtovenda set acrescimo = 1, desconto = 4 where codvenda = 10 and codproduto = 902");
  // 40 + 1 - 4 makes 37,00, and for 2 units the price is 18,50. The price therefore follows from
  // the adjusted value and is not the product's own price.
  textos.clear();
  r::ImprimeComprovanteRecebimento(70, {{811, 10, 0}});
  ASSERT_EQ(textos.size(), 1);
  EXPECT_TRUE(textos[0].contains(ontem + " Feijão 2,000 18,50 37,00")) << textos[0].toStdString();
  // A line whose value is not above zero has no unit price: 40 + 1 - 50.
  Executa("update produtovenda set desconto = 50 where codvenda = 10 and codproduto = 902");
  // The value is now 40 + 1 - 50 = -9,00. The line is still listed with its negative value, while
  // the unit price shows 0,00.
  textos.clear();
  r::ImprimeComprovanteRecebimento(70, {{811, 10, 0}});
  ASSERT_EQ(textos.size(), 1);
  EXPECT_TRUE(textos[0].contains(ontem + " Feijão 2,000 0,00 -9,00")) << textos[0].toStdString();
  // Nor one without a quantity: an order item of no quantity but a value.
  Executa("insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valortotal) values (60, 902, null, 15)");
  // The missing quantity is printed as 0,000 and the unit price as 0,00, so no division by zero
  // takes place. The value of 15,00 is kept.
  textos.clear();
  r::ImprimeComprovanteRecebimento(70, {{812, 0, 60}});
  ASSERT_EQ(textos.size(), 1);
  EXPECT_TRUE(textos[0].contains(ontem + " Feijão 0,000 0,00 15,00")) << textos[0].toStdString();
}

// Uses the common environment as it is. The set-up of Impressoes would delete the payments of sale
// 10, which the summary counts among the transmitted sales.
class Movimentacao : public AmbienteRelatorios {};

// Adds sales around the borders of the summary and checks the rows, the dataset they come from and
// the printed page, then an empty period. The two equal sales are the delicate part: same day,
// value and form, and they must both count.
TEST_F(Movimentacao, SummarisesByStatusAndFormAndKeepsEqualSalesApart)
{
  // Sales 20 and 21 are alike except for their code and invoice number. A query that dropped
  // duplicate rows before summing would make 25,00 of them where 50,00 is due.
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalnf, dataemisao) values "
          "(20, 1, 60, '007', 1, 25, current_date), (21, 1, 61, '007', 1, 25, current_date), "
          "(22, 1, 62, '007', 1, 99, current_date), (23, 1, 63, '007', 1, 5, current_date - 40);"
          "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, cancelado) values "
          "(20, 1, 'Dinheiro', 30, 5, false), (21, 1, 'Dinheiro', 30, 5, false), (22, 1, 'Dinheiro', 99, 0, true), "
          "(23, 1, 'Dinheiro', 5, 0, false);"
          "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status) values (2, '008', 1, 'Livre');"
          "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalnf, dataemisao) values "
          "(26, 1, 66, '008', 2, 70, current_date);"
          "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, cancelado) values "
          "(26, 1, 'Dinheiro', 70, 0, false);");
  const auto linhas = r::ResumoMovimentacao(bv::Date() - 7, bv::Date(), 1);
  QStringList t;
  // Each row becomes one string of status, form and amount, so the comparison of the lists covers
  // the content, the number of rows and their order together.
  for (const auto& l : linhas) t << l.Status + QStringLiteral("|") + l.Descricao + QStringLiteral("|") + bv::FormatMoney(l.Soma);
  // Yesterday's sales 10 and 11 (transmitted), 12 (cancelled NFC-e); today's 20 and 21 without NFC-e count twice;
  // 22 has only a cancelled line; 23 lies outside the period; 26 is another till's.
  EXPECT_EQ(t, (QStringList{"Transmitida|Cartão Débito|50,00", "Transmitida|Dinheiro|80,00", "Não Transmitida|Dinheiro|50,00"}))
      << t.join(" ; ").toStdString();
  nomes.clear();
  // The last two arguments are the dates as text for the heading. They differ from the period
  // actually queried, which shows that the heading takes them as given.
  r::ImprimeResumoMovimentacao(bv::Date() - 7, bv::Date(), 1, "01/01/2026", "31/01/2026");
  ASSERT_EQ(textos.size(), 1);
  // The summary is the printouts module's dataset, left open with the rows it printed.
  ASSERT_TRUE(DMPDVRelatorio);
  EXPECT_TRUE(DMPDVRelatorio->QResumoMovimentacao.Active());
  EXPECT_EQ(DMPDVRelatorio->QResumoMovimentacao.RecordCount(), 3);
  // The total is the sum of the three rows: 50,00 + 80,00 + 50,00 = 180,00.
  for (const char* e : {"R E S U M O", "Data Inicial:", "01/01/2026", "Número do Caixa:", "007", "Total Geral:", "R$ 180,00"})
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8(e))) << e << "\n" << textos[0].toStdString();
  // The company, then the period and the till, the heading and one line per row in the query's order, the total.
  const QString impresso = textos[0].simplified();
  // The company's name and number are read from the database with the same choice of the first
  // emitter, so the test does not repeat them as fixed text.
  const QString esperado =
      QStringLiteral("R E S U M O D E M O V I M E N T A Ç Ã O %1 CNPJ: %2 Data Inicial: 01/01/2026 Data Final: 31/01/2026 "
                     "Número do Caixa: 007")
          .arg(Texto("select razaosocial from emitente order by codemitente limit 1"),
               Texto("select cnpjcpf from emitente order by codemitente limit 1"));
  EXPECT_TRUE(impresso.contains(esperado)) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("Status Pagamentos Total Transmitida Cartão Débito R$ 50,00 Transmitida "
                                               "Dinheiro R$ 80,00 Não Transmitida Dinheiro R$ 50,00")))
      << impresso.toStdString();
  // A period without sales: the title block and a zero total.
  const auto vazio = r::RelatorioResumoMovimentacao(r::ResumoMovimentacao(bv::Date() + 1, bv::Date() + 2, 1), "a", "b");
  bv::report::Relatorio rel = vazio;
  // Prepares the pages directly, without sending the report to a printer or the preview, since
  // only its measures and its text are looked at.
  const bv::report::RelatorioPreparado preparado = bv::report::Prepara(rel);
  // On the 77 mm roll, in pages 150 mm long.
  ASSERT_FALSE(preparado.Paginas.empty());
  EXPECT_EQ(preparado.Paginas.front().Largura, 77);
  EXPECT_EQ(preparado.Paginas.front().Altura, 150);
  const QString semVendas = TextoDe(preparado).simplified();
  // With no rows the till number stays blank, so the label is followed at once by the column
  // headings. The single letters given as dates appear as they are, which shows once more that the
  // heading does not interpret them.
  EXPECT_TRUE(semVendas.contains(
      QStringLiteral("R E S U M O D E M O V I M E N T A Ç Ã O %1 CNPJ: %2 Data Inicial: a Data Final: b Número do Caixa: "
                     "Status Pagamentos Total Total Geral: R$ 0,00")
          .arg(Texto("select razaosocial from emitente order by codemitente limit 1"),
               Texto("select cnpjcpf from emitente order by codemitente limit 1"))))
      << semVendas.toStdString();
}

// An untransmitted sale paid in two forms counts its whole total under each of them; a sale with its NFC-e row
// still without a status counts each form's own payment.
TEST_F(Movimentacao, ASaleWithoutNFCeCountsItsTotalUnderEachOfItsForms)
{
  // The sales lie one day ahead, so a query for that day alone finds nothing but them. Sale 24 has
  // no NFC-e row and counts its 40 under both forms; sale 27 has one without a status and counts
  // its payments of 15 and 5. That makes 40 + 15 = 55,00 for the card and 40 + 5 = 45,00 for cash.
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalnf, dataemisao) "
          "values "
          "(24, 1, 64, '007', 1, 40, current_date + 1), (27, 1, 67, '007', 1, 20, current_date + 1);"
          "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, "
          "cancelado) values "
          "(24, 1, 'Dinheiro', 10, 0, false), (24, 3, 'Cartão Débito', 30, 0, false), "
          "(27, 1, 'Dinheiro', 5, 0, false), (27, 3, 'Cartão Débito', 15, 0, false);"
          "insert into nfce (codvenda, status) values (27, null);");
  QStringList t;
  for (const auto& l : r::ResumoMovimentacao(bv::Date() + 1, bv::Date() + 1, 1))
    t << l.Status + QStringLiteral("|") + l.Descricao + QStringLiteral("|") + bv::FormatMoney(l.Soma);
  EXPECT_EQ(t, (QStringList{"Não Transmitida|Cartão Débito|55,00", "Não Transmitida|Dinheiro|45,00"}))
      << t.join(" ; ").toStdString();
  // A transmitted sale's line without a change recorded counts its whole payment.
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalnf, dataemisao) values "
          "(33, 1, 73, '007', 1, 19, current_date + 1);"
          "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, cancelado) "
          "values (33, 1, 'Dinheiro', 12, null, false), (33, 1, 'Dinheiro', 7, 0, false);"
          "insert into nfce (codvenda, status) values (33, 'Transmitida');");
  // The list still holds the rows of the first query. They have to go, because the next check
  // looks at the first entry.
  t.clear();
  for (const auto& l : r::ResumoMovimentacao(bv::Date() + 1, bv::Date() + 1, 1))
    t << l.Status + QStringLiteral("|") + l.Descricao + QStringLiteral("|") + bv::FormatMoney(l.Soma);
  // The payment of 12 has no change recorded and the one of 7 has a change of 0. If the empty
  // change made the whole line empty, the sum would be 7,00 and not 19,00. The transmitted row is
  // expected ahead of the untransmitted ones of the same day.
  EXPECT_EQ(t.value(0), QStringLiteral("Transmitida|Dinheiro|19,00")) << t.join(" ; ").toStdString();
}

// An untransmitted sale without a total, paid by a line without a form: "SEM PAGAMENTO" at zero.
TEST_F(Movimentacao, ALineWithoutAFormReadsSemPagamento)
{
  // The sale has neither a total nor an NFC-e row, so there is no total to count. The payment of
  // 10 does not take its place: the row reads 0,00, and the missing form is replaced by a text of
  // its own.
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalnf, dataemisao) values "
          "(25, 1, 65, '007', 1, null, current_date + 2);"
          "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, cancelado) "
          "values (25, null, '', 10, 0, false);");
  QStringList t;
  for (const auto& l : r::ResumoMovimentacao(bv::Date() + 2, bv::Date() + 2, 1))
    t << l.Status + QStringLiteral("|") + l.Descricao + QStringLiteral("|") + bv::FormatMoney(l.Soma);
  EXPECT_EQ(t, (QStringList{"Não Transmitida|SEM PAGAMENTO|0,00"})) << t.join(" ; ").toStdString();
}

// Each row carries the first and the last day of its sales.
TEST_F(Movimentacao, EachRowCarriesTheFirstAndLastDayOfItsSales)
{
  // The days are entered as 6, 5 and 7 ahead of today. Taking the first or the last row met would
  // give a wrong day; the smallest and the largest are needed.
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalnf, dataemisao) values "
          "(27, 1, 67, '007', 1, 10, current_date + 6), (28, 1, 68, '007', 1, 20, current_date + 5), "
          "(29, 1, 69, '007', 1, 30, current_date + 7);"
          "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, cancelado) "
          "values (27, 1, 'Dinheiro', 10, 0, false), (28, 1, 'Dinheiro', 20, 0, false), (29, 1, 'Dinheiro', 30, 0, false);");
  const auto linhas = r::ResumoMovimentacao(bv::Date() + 5, bv::Date() + 7, 1);
  // All three sales share status and form and so fall into one row, whose sum is 10 + 20 + 30 =
  // 60,00.
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(bv::FormatMoney(linhas[0].Soma), QStringLiteral("60,00"));
  ASSERT_TRUE(DMPDVRelatorio);
  bv::db::Query& q = DMPDVRelatorio->QResumoMovimentacao;
  // The dataset is left open by the summary, with its cursor wherever the reading ended, so it is
  // put on the first row before the fields are read.
  q.First();
  EXPECT_EQ(bv::DateToStr(q.FieldByName(u"datainicial").AsDateTime()) + u'|' +
                bv::DateToStr(q.FieldByName(u"datafinal").AsDateTime()),
            bv::DateToStr(bv::Date() + 5) + u'|' + bv::DateToStr(bv::Date() + 7));
}

// The sales viewer's "Relatórios": the movement window, for the till it is given.
TEST_F(Movimentacao, TheReportOpensTheWindowForTheTillGiven)
{
  // Starts at a value that no till has here, so a window that never opened cannot be mistaken for
  // one opened with the right till.
  int caixa = -1;
  // Stands in for the user when the window is opened. The cast is made to a reference, so a window
  // of another type raises an error at once and does not yield a null pointer. Returning true ends
  // the window.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    caixa = dynamic_cast<r::TRelMovimentacaoGeralRegras&>(p).CodCaixa;
    return true;
  });
  r::AbreRelMovimentacaoGeral(7);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFRelMovimentacaoGeralPDV"});
  EXPECT_EQ(caixa, 7);
}

// The window's "Gerar": a date that is no date is told and nothing is printed; a period prints the summary
// of the window's till with the dates as typed.
TEST_F(Movimentacao, TheWindowRefusesADateThatIsNoDate)
{
  // The rules of the window are used here without the window itself, so the dates can be passed as
  // the text a user would type.
  r::TRelMovimentacaoGeralRegras janela;
  janela.CodCaixa = 1;
  // Three ways for a text to be no date: a day the month does not have, nothing typed, and an
  // incomplete date. The fault lies in the first field in two cases and in the second field in the
  // third, so both fields have to be tested.
  for (const auto& [inicial, final] : {std::pair<const char*, const char*>{"31/02/2026", "01/03/2026"}, {"", "01/03/2026"},
                                       {"01/03/2026", "1/3"}}) {
    presenter->vistos.clear();
    nomes.clear();
    janela.Gerar(QString::fromLatin1(inicial), QString::fromLatin1(final));
    EXPECT_TRUE(nomes.isEmpty()) << inicial << " " << final;
    // One message per attempt, also when the other date is valid.
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Informe as datas inicial e final do período (dd/mm/aaaa).")})
        << inicial << " " << final;
  }
  textos.clear();
  // The blanks around the second date are tolerated: they do not make it invalid, and the report
  // is printed.
  janela.Gerar(QStringLiteral("01/01/2026"), QStringLiteral(" 31/01/2026 "));
  ASSERT_EQ(nomes, QStringList{"frxResumoMovimentacao"});
  EXPECT_TRUE(textos[0].contains(QStringLiteral("31/01/2026"))) << textos[0].toStdString();
  // The window's till and both ends of the period reach the summary: the window's till's sales of the first and
  // the last day are counted, the other till's sale between them is not. The till's number is the till's own,
  // not the one its sales recorded before it was renumbered.
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status) values (2, '008', 1, 'Livre');"
          "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalnf, dataemisao) values "
          "(30, 1, 70, '007', 1, 5, date '2026-01-15'), (31, 1, 71, '003', 2, 30, date '2026-01-01'), "
          "(32, 1, 72, '003', 2, 40, date '2026-01-31');"
          "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, cancelado) values "
          "(30, 1, 'Dinheiro', 5, 0, false), (31, 1, 'Dinheiro', 30, 0, false), (32, 1, 'Dinheiro', 40, 0, false)");
  // The same object is used again with another till, so the number must be read when the report is
  // made and not kept from the first run.
  janela.CodCaixa = 2;
  textos.clear();
  janela.Gerar(QStringLiteral("01/01/2026"), QStringLiteral("31/01/2026"));
  ASSERT_EQ(textos.size(), 1);
  const QString impresso = textos[0].simplified();
  // The two sales of till 2 on the first and the last day give 30 + 40 = 70,00. The 5,00 of till 1
  // from the middle of the month would make it 75,00, and a period that left out one of its ends
  // would lose 30 or 40.
  for (const char* e : {"Número do Caixa: 008", "Não Transmitida Dinheiro R$ 70,00", "Total Geral: R$ 70,00"})
    EXPECT_TRUE(impresso.contains(QString::fromUtf8(e))) << e << "\n" << impresso.toStdString();
}

} // namespace test_impressoes
