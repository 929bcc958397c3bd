// The sales viewer's rules: the list of the till's sales by period, order and status, the refusals of the
// NFC-e bar, the consent the cancel key asks, and voiding a contingency sale while the till is in
// contingency.
#include "ambiente_caixa.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/till/bvLigacaoVenda.h"
#include "frame/bvGanchos.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uPixCDIntf.h"
#include "frame/uTEfApiIntf.h"
#include "payment/records/bvLigacaoPaymentRecords.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacao.h"
#include "support/bvTestLog.h"
#include "tef/DTO.RespostaTEF.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVJanelas.h"
#include "till/uVisualizarVendasRegras.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <tuple>
#include <utility>

namespace test_visualizarvendas {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

// The viewer's own measured steps, recorded while it lives (the issuing object's are indented).
struct EtapasDoVisor {
  QStringList etapas;
  EtapasDoVisor()
  {
    bv::ganchos::EtapaMarcada = [this](const QString& e) {
      if (!e.startsWith(u' ')) etapas << e;
    };
  }
  ~EtapasDoVisor() { bv::ganchos::EtapaMarcada.Esvazia(); }
  EtapasDoVisor(const EtapasDoVisor&) = delete;
  EtapasDoVisor& operator=(const EtapasDoVisor&) = delete;
};

class Visualizar : public bvtest::AmbienteCaixa {
protected:
  void SetUp() override
  {
    AmbienteCaixa::SetUp();
    bv::LigaVendaAoCaixa();
    bv::LigaPaymentRecords();
    hoje_ = QDate::currentDate();
  }
  // Today, read once: the sales' days count from it.
  static inline QDate hoje_;
  // A sale of till `caixa` numbered `numero`, issued `dias` days ago, in an NFC-e status ("" none).
  static int32_t Venda(int numero, const char* status, double total = 10, int dias = 0, int caixa = 1)
  {
    const int32_t v =
        Texto("insert into venda (codmodeloserie, numeronf, codcaixa, dataemisao, valortotalnf) "
              "values (1, :n, :c, cast(:d as date), :t) returning codvenda",
              {{"n", numero}, {"c", caixa}, {"d", hoje_.addDays(-dias).toString(Qt::ISODate)}, {"t", total}})
            .toInt();
    if (*status) {
      auto row = TController_NFce::GetNFce(v);
      row->Status = QString::fromUtf8(status);
      TController_NFce::Salvar(*row);
    }
    return v;
  }
  static QString Numeros(const TVisualizarVendasRegras& r)
  {
    QStringList n;
    for (const auto& l : r.Linhas) n << QString::number(l.Numeronf);
    return n.join(',');
  }
};

TEST_F(Visualizar, TheListFollowsPeriodOrderAndStatus)
{
  const int32_t doze = Venda(12, "Transmitida");
  Venda(10, "");
  Venda(11, "Cancelada");
  Venda(13, "Contingência");
  Venda(15, "Inutilizada");
  Venda(16, "Cancelado"); // an order cancelled: not among the cancelled NFC-e
  Venda(17, "Contingência Inut."); // a contingency note voided: neither in contingency nor voided
  Venda(9, "Transmitida", 10, 400); // last year
  Venda(14, "Transmitida", 10, 0, 2); // another till
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (2, '008', 1)");
  TVisualizarVendasRegras r;
  r.FiltroStatus = QStringLiteral("Todos");
  r.Mostrado();
  EXPECT_EQ(Numeros(r), "10,11,12,13,15,16,17");
  const struct {
    const char* status;
    const char* numeros;
  } casos[] = {{"Transmitidas", "12"}, {"Canceladas", "11"}, {"Inutilizadas", "15"}, {"Contingência", "13"},
               {"Não Transmitidas", "10"},
               {"", "10"}, // no choice keeps the filter
               {"Todos", "10,11,12,13,15,16,17"}};
  for (const auto& c : casos) {
    r.FiltroStatus = QString::fromUtf8(c.status);
    r.AbreListaVendas();
    EXPECT_EQ(Numeros(r), c.numeros) << c.status;
  }
  // A refresh puts the cursor on the sale's row, or on the last row when it is not listed.
  EXPECT_EQ(r.AtualizaLista(doze), 2);
  EXPECT_EQ(r.AtualizaLista(0), 6);
  {
    // The list outlives the window: a window opened later with no status chosen keeps the filter.
    r.FiltroStatus = QStringLiteral("Transmitidas");
    r.AbreListaVendas();
    TVisualizarVendasRegras outra;
    outra.Mostrado();
    EXPECT_EQ(Numeros(outra), "12");
    outra.FiltroStatus = QStringLiteral("Todos");
    outra.AbreListaVendas();
    r.FiltroStatus.clear();
  }
  r.Exibicao = TVisualizarVendasRegras::TExibicao::AnoAtual;
  r.DataInicial = bv::Date() - 500;
  r.DataFinal = bv::Date();
  r.AbreListaVendas();
  EXPECT_EQ(Numeros(r), "9,10,11,12,13,15,16,17");
  // The number search finds the whole number, not a number it begins.
  EXPECT_EQ(r.Pesquisa(QStringLiteral("12")), 3);
  EXPECT_EQ(r.Pesquisa(QStringLiteral("1")), -1);
  r.CodCaixa = 2;
  r.AbreListaVendas();
  EXPECT_EQ(Numeros(r), "14");
  EXPECT_EQ(r.Pesquisa(QStringLiteral("14")), 0);
  EXPECT_EQ(r.Pesquisa(QStringLiteral("99")), -1);
}

// "Não Transmitidas" are the sales with no status at all: an NFC-e row whose status is empty text is not one.
TEST_F(Visualizar, OnlyANullStatusIsNotTransmitted)
{
  Venda(10, "");
  const int32_t vazia = Venda(11, "Transmitida");
  Executa("update nfce set status = '' where codvenda = :v", {{"v", vazia}});
  TVisualizarVendasRegras r;
  r.FiltroStatus = QStringLiteral("Não Transmitidas");
  r.Mostrado();
  EXPECT_EQ(Numeros(r), "10");
  r.FiltroStatus = QStringLiteral("Todos");
  r.AbreListaVendas();
  EXPECT_EQ(Numeros(r), "10,11");
}

// "Mês Atual" and "Ano Atual" run to the last day of the month and of the year; " Filtro por Data " wins only
// with both dates, and a date that is not one is refused with the filter as it was.
TEST_F(Visualizar, ThePeriodRunsToTheEndOfMonthOrYearAndBothDatesWinOverIt)
{
  const QDate hoje = hoje_;
  const QDate fimMesAnterior = hoje.addDays(-hoje.day());
  // The first and last days of the month and of the year, the day before each first and after each last.
  const QDate dias[] = {hoje,
                        hoje.addDays(1 - hoje.day()),
                        fimMesAnterior,
                        hoje.addDays(hoje.daysInMonth() - hoje.day()),
                        QDate(hoje.year(), 1, 1),
                        QDate(hoje.year() - 1, 12, 31),
                        QDate(hoje.year(), 12, 31),
                        hoje.addDays(hoje.daysInMonth() - hoje.day() + 1),
                        QDate(hoje.year() + 1, 1, 1)};
  for (int i = 0; i < 9; ++i) Venda(i + 1, "", 10, int(dias[i].daysTo(hoje)));
  auto entre = [&](QDate d1, QDate d2) {
    QStringList n;
    for (int i = 0; i < 9; ++i)
      if (dias[i] >= d1 && dias[i] <= d2) n << QString::number(i + 1);
    return n.join(u',');
  };
  using E = TVisualizarVendasRegras::TExibicao;
  TVisualizarVendasRegras r;
  r.FiltroStatus = QStringLiteral("Todos");
  r.Mostrado();
  const struct {
    E exibicao;
    QDate d1, d2;
  } periodos[] = {{E::DiaAtual, hoje, hoje},
                  {E::MesAtual, dias[1], dias[3]},
                  {E::AnoAtual, dias[4], dias[6]}};
  // The period of that view on day d: the list reads today itself, so a midnight since hoje gives either.
  const auto periodo = [&](E e, QDate d) {
    if (e == E::MesAtual) return entre(QDate(d.year(), d.month(), 1), QDate(d.year(), d.month(), d.daysInMonth()));
    if (e == E::AnoAtual) return entre(QDate(d.year(), 1, 1), QDate(d.year(), 12, 31));
    return entre(d, d);
  };
  const auto lista = [&](E e, const QString& esperada) {
    r.AbreListaVendas();
    const QDate depois = QDate::currentDate();
    if (depois == hoje)
      EXPECT_EQ(Numeros(r), esperada) << int(e);
    else
      EXPECT_TRUE(Numeros(r) == esperada || Numeros(r) == periodo(e, depois)) << int(e) << Numeros(r).toStdString();
  };
  for (const auto& p : periodos) {
    r.Exibicao = p.exibicao;
    lista(p.exibicao, entre(p.d1, p.d2));
  }
  EXPECT_TRUE(entre(dias[1], dias[3]).contains(u'4') && !entre(dias[1], dias[3]).contains(u'3') &&
              !entre(dias[1], dias[3]).contains(u'8'));
  EXPECT_TRUE(entre(dias[4], dias[6]).contains(u'7') && !entre(dias[4], dias[6]).contains(u'6') &&
              !entre(dias[4], dias[6]).contains(u'9'));

  const QString ontem = fimMesAnterior.toString(QStringLiteral("dd/MM/yyyy"));
  const QString doDia = entre(hoje, hoje), doFim = entre(fimMesAnterior, fimMesAnterior);
  const struct {
    const char* inicial;
    const char* final; // "ontem": the last day of the month before
    bool aceito;
    const char* mensagem;
    const QString& numeros;
  } casos[] = {
      {"ontem", "ontem", true, "", doFim},
      {"", "ontem", true, "", doDia},
      {"ontem", "  /  /    ", true, "", doDia},
      {"ontem", "ontem", true, "", doFim},
      {"32/13/2026", "ontem", false, "Data Inicial Inválida!", doFim},
      {"ontem", "31/02/2026", false, "Data Final Inválida!", doFim},
  };
  r.Exibicao = E::DiaAtual;
  for (const auto& c : casos) {
    auto texto = [&](const char* t) { return qstrcmp(t, "ontem") == 0 ? ontem : QString::fromUtf8(t); };
    presenter->vistos.clear();
    EXPECT_EQ(r.FiltroPorData(texto(c.inicial), texto(c.final)), c.aceito) << c.inicial << " " << c.final;
    EXPECT_EQ(presenter->Textos().join('|'), QString::fromUtf8(c.mensagem)) << c.inicial << " " << c.final;
    SCOPED_TRACE(std::string(c.inicial) + " " + c.final);
    lista(E::DiaAtual, c.numeros);
  }
}

// " Ordenar Por ": by the customer's name ("Não Informado" for none), or by the day and then the time.
TEST_F(Visualizar, TheListOrdersByCustomerOrByDayAndTime)
{
  Executa("insert into cliente (codcliente, razaosocialnome) values (71, 'Zeca'), (72, 'Ana'), (73, 'Bia')");
  const struct {
    int numero, dias;
    const char* hora;
    int cliente;
  } vendas[] = {{1, 2, "08:00:00", 71}, {2, 0, "10:00:00", 0}, {3, 0, "09:00:00", 72}, {4, 1, "23:00:00", 73}};
  for (const auto& v : vendas)
    Executa("update venda set horasaida = :h, codcliente = nullif(:c, 0) where codvenda = :v",
            {{"h", v.hora}, {"c", v.cliente}, {"v", Venda(v.numero, "", 10, v.dias)}});
  TVisualizarVendasRegras r;
  r.FiltroStatus = QStringLiteral("Todos");
  r.DataInicial = bv::EncodeDate(hoje_.year(), hoje_.month(), hoje_.day()) - 3;
  r.DataFinal = bv::EncodeDate(hoje_.year(), hoje_.month(), hoje_.day());
  using O = TVisualizarVendasRegras::TOrdem;
  for (const auto& [ordem, numeros] : {std::pair{O::NumeroNF, "1,2,3,4"}, std::pair{O::Cliente, "3,4,2,1"},
                                       std::pair{O::DataEmissao, "1,4,3,2"}}) {
    r.Ordem = ordem;
    r.Mostrado();
    EXPECT_EQ(Numeros(r), numeros) << int(ordem);
  }
  ASSERT_EQ(r.Linhas.size(), 4u);
  EXPECT_EQ(r.Linhas[2].Cliente, "Ana");
  EXPECT_EQ(r.Linhas[3].Cliente, QString::fromUtf8("Não Informado"));
}

// A SAT till's sales show the status of their SAT record and no SEFAZ answer; an NFC-e till's the NFC-e's. A
// customer's name shows whole at its 65 characters.
TEST_F(Visualizar, ASatTillsSalesShowTheirSatRecordsStatus)
{
  const QString nome = QString(65, u'N');
  Executa("insert into modeloserie (codmodeloserie, modelo, serie) values (59, '59', '1');"
          "insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (2, '008', 59)");
  Executa("insert into cliente (codcliente, razaosocialnome) values (74, :n)", {{"n", nome}});
  for (const auto& [caixa, serie] : {std::pair{1, 1}, std::pair{2, 59}}) {
    const QString v = Texto("insert into venda (codmodeloserie, numeronf, codcaixa, dataemisao, valortotalnf, "
                            "codcliente) values (:s, 10, :c, current_date, 10, 74) returning codvenda",
                            {{"s", serie}, {"c", caixa}});
    Executa("insert into nfce (codvenda, status, xmotivo) values (:v, 'Cancelada', 'Cancelamento homologado')",
            {{"v", v}});
    Executa("insert into xmlsat (codvenda, status) values (:v, 'Transmitida')", {{"v", v}});
  }
  const struct {
    int caixa;
    const char *status, *xmotivo;
  } casos[] = {{1, "Cancelada", "Cancelamento homologado"}, {2, "Transmitida", ""}};
  TVisualizarVendasRegras r;
  r.FiltroStatus = QStringLiteral("Todos");
  r.Mostrado();
  for (const auto& c : casos) {
    r.CodCaixa = c.caixa;
    r.AbreListaVendas();
    ASSERT_EQ(r.Linhas.size(), 1u) << c.caixa;
    EXPECT_EQ(r.Linhas[0].Status, QString::fromUtf8(c.status)) << c.caixa;
    EXPECT_EQ(r.Linhas[0].Xmotivo, QString::fromUtf8(c.xmotivo)) << c.caixa;
    EXPECT_EQ(r.Linhas[0].Cliente, nome) << c.caixa;
  }
}

// Sales of one day by their hour, whatever order their numbers or their rows in the table give.
TEST_F(Visualizar, TheSalesOfOneDayListByTheirHour)
{
  const char* const horas[] = {"12:00:00", "08:00:00", "11:00:00", "09:00:00", "10:00:00"};
  for (int i = 0; i < 5; ++i)
    Executa("update venda set horasaida = :h where codvenda = :v", {{"h", horas[i]}, {"v", Venda(i + 1, "")}});
  TVisualizarVendasRegras r;
  r.FiltroStatus = QStringLiteral("Todos");
  r.Ordem = TVisualizarVendasRegras::TOrdem::DataEmissao;
  r.Mostrado();
  EXPECT_EQ(Numeros(r), "2,4,5,3,1");
}

// " Caixa " offers the tills that have a series, the station's chosen.
TEST_F(Visualizar, TheTillChoiceOffersTillsWithASeries)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (2, '008', 1), (3, '009', 0), "
          "(4, '010', null)");
  TVisualizarVendasRegras r;
  r.Mostrado();
  QStringList caixas;
  for (const auto& c : r.Caixas) caixas << QString::number(c.Codcaixa) + u' ' + c.Numerocaixa;
  caixas.sort();
  EXPECT_EQ(caixas, (QStringList{"1 " + Texto("select numerocaixa from caixa where codcaixa = 1"), "2 008"}));
  EXPECT_EQ(r.CodCaixa, 1);
}

// The list's discount column: the sale's own adjustment and its items' together.
TEST_F(Visualizar, TheDiscountOfTheSaleAndOfItsItems)
{
  const struct {
    const char* desconto; // descontoacrescimoproduto, descontoitens, acrescimoitens
    double esperado;
  } casos[] = {{"0, 2.50, 0", -2.5}, {"-1, 0, 0", -1}, {"-1, 2.50, 0.50", -3}, {"1.20, 0, 0", 1.2},
               {"null, null, null", 0}};
  for (const auto& c : casos) {
    const int32_t v = Venda(20, "Transmitida");
    bvtest::sql::Valores vs{{"v", v}};
    const QStringList d = QString::fromLatin1(c.desconto).split(QStringLiteral(", "));
    for (int i = 0; i < d.size(); ++i) // bound as text the server reads as numbers ("null": none)
      vs.Com(QStringLiteral("d%1").arg(i), d[i] == u"null" ? bv::Value::Null() : bv::Value(d[i]));
    Executa("update venda set (descontoacrescimoproduto, descontoitens, acrescimoitens) = (:d0, :d1, :d2) "
            "where codvenda = :v",
            vs);
    TVisualizarVendasRegras r;
    r.Mostrado();
    ASSERT_EQ(r.Linhas.size(), 1u) << c.desconto;
    EXPECT_DOUBLE_EQ(r.Linhas[0].DescontoAcrescimoTotal(), c.esperado) << c.desconto;
    Executa(QStringLiteral("delete from nfce; delete from venda"));
  }
}

TEST_F(Visualizar, TheNfceBarRefusesWithItsMessages)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (2, '008', 1)");
  TVisualizarVendasRegras r;
  r.Mostrado();
  r.Transmitir(-1);
  EXPECT_EQ(presenter->Textos().join('|'), "Não Existe NFC-e Selecionada para Ser Transmitida!");
  // The sale issued in place of 12 is the first of the shop (codvenda 1): the others' numbers start above it.
  Executa("select setval(pg_get_serial_sequence('venda', 'codvenda'), "
          "greatest(nextval(pg_get_serial_sequence('venda', 'codvenda')), 2))");
  Venda(10, "", 0);
  Venda(11, "Transmitida");
  const int32_t subst = Venda(12, "Contingência");
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, codcaixa, dataemisao, codvendaorigemcontigencia) "
          "values (1, 1, 13, 2, current_date, :s)",
          {{"s", subst}});
  Venda(14, "", 10, 0, 2);
  r.AbreListaVendas();
  ASSERT_EQ(Numeros(r), "10,11,12");
  const struct {
    int linha;
    const char* mensagem;
  } casos[] = {
      {0, "Impossível Transmitir Venda Sem Valor Total!"},
      {1, "NFC-e Transmitida Não Pode ser Transmitida!"},
      {2, "Atenção: esta venda foi a origem de entrada em Contingência. Consulte a mesma; caso ela esteja como "
          "transmitida, cancele-a posteriormente; caso não conste na base da SEFAZ, inutilize a mesma."},
  };
  for (const auto& c : casos) {
    presenter->vistos.clear();
    r.Transmitir(c.linha);
    EXPECT_EQ(presenter->Textos().join('|'), QString::fromUtf8(c.mensagem));
  }
  // An untransmitted sale whose controlled medicines lack their prescriptions or batches is not sent.
  bv::pdv::ganchos::ReceituarioCompleto = [](int) { return false; };
  const int32_t semReceita = Venda(15, "");
  r.AbreListaVendas();
  presenter->vistos.clear();
  r.Transmitir(r.Pesquisa(QStringLiteral("15")));
  bv::pdv::ganchos::ReceituarioCompleto.Esvazia();
  EXPECT_EQ(presenter->Textos().join('|'),
            "Venda Com Medicamento Controlado Sem Receita ou Sem Lotes: Recupere a Venda e Finalize-a!");
  EXPECT_EQ(TController_NFce::GetStatus(semReceita), "");
  presenter->vistos.clear();
  EXPECT_FALSE(r.Recuperar(1));
  EXPECT_EQ(presenter->Textos().join('|'), "Venda já Transmitida");
  // A sale of another till is refused by every command that changes it.
  r.CodCaixa = 2;
  r.AbreListaVendas();
  ASSERT_EQ(Numeros(r), "13,14");
  for (auto c : {&TVisualizarVendasRegras::Transmitir, &TVisualizarVendasRegras::Consultar,
                 &TVisualizarVendasRegras::Cancelar, &TVisualizarVendasRegras::Inutilizar}) {
    presenter->vistos.clear();
    (r.*c)(1);
    EXPECT_EQ(presenter->Textos().join('|'), "Operação Não Permitida, Venda Efetuada Em Outro Caixa!");
  }
  EXPECT_FALSE(r.Recuperar(1));
  // A status of blanks is no status: the sale is taken up again.
  r.CodCaixa = 1;
  const int32_t emBranco = Venda(16, " ");
  r.AbreListaVendas();
  presenter->vistos.clear();
  EXPECT_TRUE(r.Recuperar(r.Pesquisa(QStringLiteral("16")))) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Texto("select status from caixa where codcaixa = 1"), "Em Venda");
  EXPECT_EQ(Caixa::estacao->CodVenda(), emBranco);
}

// On a till working offline the commands that reach SEFAZ or take a sale up again are refused with
// "Função Não Disponível!" and leave the sale as it was; the query and the voiding do not ask.
TEST_F(Visualizar, AnOfflineTillRefusesTheCommandsThatNeedTheServer)
{
  Executa("update caixa set pdvoffline = true, ip = '10.0.0.9', nomedb = 'loja'");
  RelerCaixa();
  const int32_t v = Venda(10, "");
  TVisualizarVendasRegras r;
  r.Mostrado();
  ASSERT_EQ(Numeros(r), "10");
  const struct {
    const char* nome;
    std::function<void()> comando;
  } casos[] = {
      {"Transmitir", [&] { r.Transmitir(0); }},
      {"Cancelar", [&] { r.Cancelar(0); }},
      {"Recuperar", [&] { EXPECT_FALSE(r.Recuperar(0)); }},
      {"Recuperar of the order bar", [&] { EXPECT_FALSE(r.RecuperarPedido(0)); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    presenter->vistos.clear();
    presenter->autorizacoesVistas.clear();
    c.comando();
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Função Não Disponível!")});
    EXPECT_TRUE(presenter->autorizacoesVistas.empty());
  }
  EXPECT_EQ(TController_NFce::GetStatus(v), "");
  EXPECT_EQ(Texto("select status from caixa where codcaixa = 1"), "Livre") << "nothing taken up";
  // Voiding asks no server of its own here: the contingency note of a till in contingency is voided offline.
  Executa("update caixa set emcontigencia = true");
  RelerCaixa();
  auto nota = TController_NFce::GetNFce(v);
  nota->Status = QStringLiteral("Contingência");
  TController_NFce::Salvar(*nota);
  r.AbreListaVendas();
  presenter->vistos.clear();
  presenter->campos = {QStringLiteral("Cliente desistiu da compra")};
  r.Inutilizar(0);
  EXPECT_FALSE(presenter->Textos().contains(QString::fromUtf8("Função Não Disponível!")))
      << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(TController_NFce::GetStatus(v), "Contingência Inut.");
}

TEST_F(Visualizar, CancellingOrVoidingAsksTheConsentOfTheCancelKey)
{
  Executa("update caixa set emcontigencia = true; update configuracao set cancelamentosenha = true");
  RelerCaixa();
  RelerConfiguracao();
  const int32_t v = Venda(10, "Contingência");
  TVisualizarVendasRegras r;
  r.Mostrado();
  // Refused consent: nothing changes, for both commands.
  r.Cancelar(0);
  r.Inutilizar(0);
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 2u);
  EXPECT_EQ(TController_NFce::GetStatus(v), "Contingência");
  // Given: the contingency note is voided locally with the justification asked; the measurement's steps
  // end with the list read again.
  EtapasDoVisor marcadas;
  const QStringList& etapas = marcadas.etapas;
  presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
  presenter->campos = {QStringLiteral("Cliente desistiu da compra")};
  r.Inutilizar(0);
  EXPECT_EQ(TController_NFce::GetStatus(v), "Contingência Inut.");
  EXPECT_EQ(etapas, (QStringList{"InutilizaContingencia (caixa em contingencia)", "AtualizaLista"}));
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_EQ(r.Linhas[0].Status, "Contingência Inut.") << "read within the command";
  EXPECT_EQ(r.AtualizaLista(v), 0);
  EXPECT_EQ(r.Linhas[0].Status, "Contingência Inut.");
}

// With the till in contingency only a sale in contingency is voided locally; a transmitted one still goes
// to the issuing object (here left at its justification prompt).
TEST_F(Visualizar, OnlyAContingencySaleIsVoidedLocallyWhileTheTillIsInContingency)
{
  Executa("update caixa set emcontigencia = true; update configuracao set cancelamentosenha = false");
  RelerCaixa();
  RelerConfiguracao();
  const int32_t v = Venda(10, "Transmitida");
  TVisualizarVendasRegras r;
  r.Mostrado();
  EtapasDoVisor marcadas;
  const QStringList& etapas = marcadas.etapas;
  r.Cancelar(0);
  EXPECT_EQ(etapas, (QStringList{"TbvNFe.Create", "AtualizaLista"}));
  EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
}

// "Selecionar Pedido para Transformar em NFC-e": the order-selection window works on the station's closed
// orders only; when it ends the list is whole again, with no status filter left behind.
TEST_F(Visualizar, TheOrderSelectionListsTheStationsClosedOrdersOnly)
{
  Executa("insert into modeloserie (codmodeloserie, modelo, serie) values (90, '0', '0') on conflict do nothing;"
          "insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (2, '008', 1)");
  for (const auto& [numero, status, caixa] :
       {std::tuple{50, "Fechado", 1}, std::tuple{51, "Cancelado", 1}, std::tuple{52, "Fechado", 2}})
    Executa("update venda set codmodeloserie = 90 where codvenda = :v", {{"v", Venda(numero, status, 10, 0, caixa)}});
  TVisualizarVendasRegras r;
  r.Mostrado();
  r.SelecionarPedidos();
  EXPECT_TRUE(presenter->janelasVistas.empty()) << "the NFC-e type offers no selection";
  r.Pedido = true;
  r.FiltroStatus = QStringLiteral("Não Transmitidas");
  r.AbreListaVendas();
  ASSERT_EQ(Numeros(r), "");
  r.FiltroStatus.clear();
  QString vistos;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    vistos = Numeros(*dynamic_cast<TPedidoSelecionarPDVPedido&>(p).Lista);
    return true;
  });
  r.SelecionarPedidos();
  EXPECT_EQ(vistos, "50");
  EXPECT_FALSE(r.SelecaoPedidos);
  EXPECT_EQ(Numeros(r), "50,51") << "no filter kept";
  // Another till chosen in " Caixa ": its closed orders are not offered.
  r.CodCaixa = 2;
  r.AbreListaVendas();
  ASSERT_EQ(Numeros(r), "52");
  vistos = QStringLiteral("<not shown>");
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    vistos = Numeros(*dynamic_cast<TPedidoSelecionarPDVPedido&>(p).Lista);
    return true;
  });
  r.SelecionarPedidos();
  EXPECT_EQ(vistos, "");
}

// Cancelling and voiding each open a section of the performance log of their own, titled with the sale
// and its status.
class VisualizarDesempenho : public Visualizar {
protected:
  QString pasta;
  void SetUp() override
  {
    pasta = bvtest::TempDir() + QStringLiteral("/visualizar_desempenho/");
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
    TFuncoesUteis::GravaIni("parametros", "logdesempenho", "1");
    TFuncoesUteis::RedefineLogDesempenho();
    Visualizar::SetUp();
  }
  void TearDown() override
  {
    Visualizar::TearDown();
    bv::app::SetArquivoPrograma(QString());
    TFuncoesUteis::RedefineLogDesempenho();
  }
  QStringList Titulos() const
  {
    QFile f(pasta + "LOG/desempenho.txt");
    if (!f.open(QIODevice::ReadOnly)) return {"<no log>"};
    QStringList r;
    const QRegularExpression titulo(QStringLiteral(R"(^\S+ \S+  (.*)  ---- TOTAL \d+ ms ----$)"));
    for (const QString& l : QString::fromUtf8(f.readAll()).split("\r\n"))
      if (auto m = titulo.match(l); m.hasMatch()) r << m.captured(1);
    return r;
  }
  // The steps of every measurement written at its own level (no blanks before them), in their order.
  QStringList Etapas() const
  {
    QFile f(pasta + "LOG/desempenho.txt");
    if (!f.open(QIODevice::ReadOnly)) return {"<no log>"};
    QStringList r;
    const QRegularExpression etapa(QStringLiteral(R"(^\s+\d+ ms  (\S.*)$)"));
    for (const QString& l : QString::fromUtf8(f.readAll()).split("\r\n"))
      if (auto m = etapa.match(l); m.hasMatch()) r << m.captured(1);
    return r;
  }
};

TEST_F(VisualizarDesempenho, CancellingAndVoidingAreLoggedUnderTheSaleAndItsStatus)
{
  Executa("update caixa set emcontigencia = true");
  RelerCaixa();
  const int32_t a = Venda(10, "Contingência");
  const int32_t b = Venda(11, "Contingência");
  TVisualizarVendasRegras r;
  r.Mostrado();
  ASSERT_EQ(Numeros(r), "10,11");
  presenter->campos = {QStringLiteral("Cliente desistiu da compra"), QStringLiteral("Cliente desistiu da compra")};
  r.Inutilizar(0);
  r.Cancelar(1);
  EXPECT_EQ(Titulos(), (QStringList{QStringLiteral("INUTILIZAR venda %1 (status Contingência)").arg(a),
                                    QStringLiteral("CANCELAR venda %1 (status Contingência)").arg(b)}));
  // On a till in contingency each voids the contingency note, then reads the list again.
  EXPECT_EQ(Etapas(), (QStringList{"InutilizaContingencia (caixa em contingencia)", "AtualizaLista",
                                   "InutilizaContingencia (caixa em contingencia)", "AtualizaLista"}));
}

TEST_F(Visualizar, TheListMenuMovesTheTillInAndOutOfContingency)
{
  Executa("delete from configuracaonfce; insert into configuracaonfce (naoentraremcontingencia) values (false)");
  TVisualizarVendasRegras r;
  r.Mostrado();
  r.SairContingencia();
  r.EntrarContingencia();
  r.EntrarContingencia();
  r.SairContingencia();
  EXPECT_EQ(presenter->Textos(), (QStringList{QStringLiteral("Caixa Já Fora de Contingência!"),
                                             QStringLiteral("Operação Realizada!"),
                                             QStringLiteral("Caixa Já Encontra-se em Contingência!"),
                                             QStringLiteral("Saída de Contingência Realizada!")}));
  EXPECT_EQ(Texto("select emcontigencia::text from caixa where codcaixa = 1"), "false");
}

// Leaving contingency reads the list again: each sale shows the status it has now.
TEST_F(Visualizar, LeavingContingencyReadsTheListAgain)
{
  Executa("delete from configuracaonfce; insert into configuracaonfce (naoentraremcontingencia) values (false)");
  const int32_t v = Venda(10, "Contingência");
  TVisualizarVendasRegras r;
  r.FiltroStatus = QStringLiteral("Todos");
  r.Mostrado();
  r.EntrarContingencia();
  ASSERT_EQ(r.Linhas.size(), 1u);
  ASSERT_EQ(r.Linhas[0].Status, QStringLiteral("Contingência"));
  Executa("update nfce set status = 'Transmitida' where codvenda = :v", {{"v", v}});
  Venda(11, "");
  r.SairContingencia();
  EXPECT_EQ(Numeros(r), "10,11");
  EXPECT_EQ(r.Linhas[0].Status, QStringLiteral("Transmitida"));
}

// The list menu confirms only what it changed: nothing when the shop forbids contingency, and on a till
// working offline leaving says only that it cannot.
TEST_F(Visualizar, TheListMenuConfirmsOnlyWhatItChanged)
{
  Executa("delete from configuracaonfce; insert into configuracaonfce (naoentraremcontingencia) values (true)");
  TVisualizarVendasRegras r;
  r.Mostrado();
  r.EntrarContingencia();
  EXPECT_EQ(presenter->Textos(), QStringList{});
  EXPECT_EQ(Texto("select emcontigencia::text from caixa where codcaixa = 1"), "false");
  Executa("update caixa set emcontigencia = true, pdvoffline = true, ip = '10.0.0.9', nomedb = 'loja' where "
          "codcaixa = 1");
  RelerCaixa();
  r.SairContingencia();
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Função Não Disponível!")});
  EXPECT_EQ(Texto("select emcontigencia::text from caixa where codcaixa = 1"), "true");
}

// The " Tipo " "Pedido": the sales finished as orders (series of model 0), each with its payments (the
// cancelled line left out) and its items in order; the payment change only for a closed order's payment
// line, after the cancel key's consent; the responsible employee through its window.
TEST_F(Visualizar, TheOrderTypeListsOrdersWithTheirDetailsAndChangesTheirPayment)
{
  Executa("insert into modeloserie (codmodeloserie, modelo, serie) values (90, '0', '0') on conflict do nothing");
  const int32_t serie = 90;
  auto pedido = [&](int numero, const char* status) {
    const int32_t v = Venda(numero, status);
    Executa("update venda set codmodeloserie = :s where codvenda = :v", {{"s", serie}, {"v", v}});
    return v;
  };
  Venda(10, "Transmitida");
  const int32_t fechado = pedido(50, "Fechado");
  pedido(51, "Cancelado");
  Executa("insert into pgtomovimentoecf (codvenda, formapagamento, valorpago, troco, cancelado) values "
          "(:v, 'Dinheiro', 20, 2.5, false), (:v, 'Cartão', 9, 0, true)",
          {{"v", fechado}});
  Executa("insert into produtovenda (codvenda, codproduto, sequencia, quantidade, valorunitario, valortotal, "
          "statusatualizado) values (:v, 1, 2, 1, 5, 5, true), (:v, 1, 1, 3, 5, 15, false)",
          {{"v", fechado}});
  TVisualizarVendasRegras r;
  r.Mostrado();
  EXPECT_EQ(Numeros(r), "10");
  r.Pedido = true;
  r.AbreListaVendas();
  ASSERT_EQ(Numeros(r), "50,51");
  const auto pagamentos = r.Pagamentos(0);
  ASSERT_EQ(pagamentos.size(), 1u);
  EXPECT_EQ(pagamentos[0].Formapagamento, "Dinheiro");
  EXPECT_DOUBLE_EQ(pagamentos[0].Valorpago, 20);
  EXPECT_DOUBLE_EQ(pagamentos[0].Troco, 2.5);
  const auto itens = r.Itens(0);
  ASSERT_EQ(itens.size(), 2u);
  EXPECT_EQ(itens[0].Sequencia, 1);
  EXPECT_FALSE(itens[0].Cancelado);
  EXPECT_TRUE(itens[1].Cancelado);
  EXPECT_TRUE(r.Pagamentos(-1).empty());

  Executa("update configuracao set cancelamentosenha = true");
  RelerConfiguracao();
  const int cod = pagamentos[0].Codpgtomovimentoecf;
  const struct {
    const char* caso;
    bool pedido;
    int linha, codpgto;
    bool consente;
    const char* mensagens;
    const char* janelas;
    size_t autorizacoes;
  } casos[] = {
      {"NFC-e type", false, 0, cod, true, "", "", 0},
      {"order not closed", true, 1, cod, true, "", "", 0},
      {"no payment line", true, 0, 0, true, "Pedido Sem Forma De Pagamento!", "", 0},
      {"consent refused", true, 0, cod, false, "", "", 1},
      {"given", true, 0, cod, true, "", "TFTrocarPagamentoPDVPedido", 1},
  };
  for (const auto& c : casos) {
    presenter->vistos.clear();
    presenter->janelasVistas.clear();
    presenter->autorizacoesVistas.clear();
    presenter->autorizacoes.clear();
    if (c.consente) presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
    int pedida = 0;
    presenter->janelas = {[&](bv::ui::PedidoJanela& p) {
      pedida = dynamic_cast<TPedidoTrocarPagamentoPDVPedido&>(p).codpgtomovimentoecf;
      return true;
    }};
    r.Pedido = c.pedido;
    r.TrocarPagamento(c.linha, c.codpgto);
    EXPECT_EQ(presenter->Textos().join('|'), QString::fromUtf8(c.mensagens)) << c.caso;
    EXPECT_EQ(presenter->janelasVistas.join('|'), QString::fromUtf8(c.janelas)) << c.caso;
    EXPECT_EQ(presenter->autorizacoesVistas.size(), c.autorizacoes) << c.caso;
    if (*c.janelas) {
      EXPECT_EQ(pedida, cod) << c.caso;
    }
  }

  // The kitchen-display mark toggles; no item for a sequence of 0.
  r.AlterarStatusVisor(0, itens[0].Sequencia);
  r.AlterarStatusVisor(0, 0);
  EXPECT_EQ(r.Itens(0)[0].Statusvisor, "***");
  r.AlterarStatusVisor(0, itens[0].Sequencia);
  EXPECT_EQ(r.Itens(0)[0].Statusvisor, "");

  // The responsible employee: chosen, none chosen (0 clears it), or the window cancelled.
  const struct {
    int codigo;
    bool confirma;
    const char* mensagem;
  } responsaveis[] = {{3, true, "Responsável Atualizado"}, {0, true, "Responsável Atualizado"},
                      {-1, false, "Operação Cancelada"}};
  for (const auto& c : responsaveis) {
    presenter->vistos.clear();
    int venda = 0;
    presenter->janelas = {[&](bv::ui::PedidoJanela& p) {
      auto& j = dynamic_cast<TPedidoSelecionaResponsavel&>(p);
      venda = j.CodVenda;
      j.CodFuncionario = c.codigo;
      return c.confirma;
    }};
    r.InformarResponsavel(0);
    EXPECT_EQ(venda, fechado) << c.codigo;
    EXPECT_EQ(presenter->Textos().join('|'), QString::fromUtf8(c.mensagem)) << c.codigo;
  }
}

// The " Tipo " "Pedido" on a shop without the order series: opening the list creates it ("0", "0", number 1)
// once, and lists no sale of the till's fiscal series.
TEST_F(Visualizar, TheOrderTypeCreatesTheMissingOrderSeries)
{
  Venda(10, "Transmitida");
  // The shop's fiscal series were written with their own keys, past the sequence.
  Executa("select setval(pg_get_serial_sequence('modeloserie', 'codmodeloserie'), "
          "(select max(codmodeloserie) from modeloserie))");
  ASSERT_EQ(Texto("select count(*) from modeloserie where modelo = '0'"), "0");
  TVisualizarVendasRegras r;
  r.Mostrado();
  r.Pedido = true;
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    r.AbreListaVendas();
    EXPECT_EQ(Numeros(r), "");
    EXPECT_EQ(Texto("select string_agg(modelo || '/' || serie || '/' || numeroinicionf, ' ') from modeloserie "
                    "where modelo = '0'"),
              "0/0/1");
  }
}

// Orders of model 0: 50 closed, one payment line of 20.00, items 2 x 5.00 (stock taken) and a cancelled
// one; 51 cancelled.
class Pedidos : public Visualizar {
protected:
  int32_t fechado = 0, cancelado = 0, item = 0, itemCancelado = 0;
  QStringList chamadas;
  void SetUp() override
  {
    Visualizar::SetUp();
    Executa("insert into modeloserie (codmodeloserie, modelo, serie) values (90, '0', '0') on conflict do nothing;"
            "update configuracao set cancelamentosenha = true");
    RelerConfiguracao();
    fechado = Venda(50, "Fechado", 20);
    cancelado = Venda(51, "Cancelado", 20);
    const bvtest::sql::Valores vendas{{"f", fechado}, {"c", cancelado}};
    Executa(
        "update venda set codmodeloserie = 90, valortotalproduto = valortotalnf where codvenda in (:f, :c)",
        vendas);
    Executa(
        "insert into formapagamento (codformapagamento, descricao) values (91, 'Dinheiro') on conflict do "
        "nothing");
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, "
            "cancelado) values (:f, 91, 'Dinheiro', 20, 0, false)",
            {{"f", fechado}});
    Executa("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, "
            "statusatualizado, baixouestoque) values (:f, 1, 2, 5, 10, null, true), "
            "(:f, 1, 1, 10, 10, true, false), (:c, 1, 1, 20, 20, null, false)",
            vendas);
    item = Texto("select min(sequencia) from produtovenda where codvenda = :f", {{"f", fechado}}).toInt();
    itemCancelado = item + 1;
    namespace G = bv::pdv::ganchos;
    G::TransformaPedidoEmNFCe = [this](int v, bool manter, bool semImprimir) {
      chamadas << QStringLiteral("NFC-e %1 %2 %3").arg(v).arg(manter).arg(semImprimir);
    };
    G::ImprimePedidoPDV = [this](int v) { chamadas << QStringLiteral("Imprimir %1").arg(v); };
    G::CancelaPedido = [this](int v) { chamadas << QStringLiteral("Cancelar %1").arg(v); };
    G::AbreRelMovimentacaoGeral = [this](int c) { chamadas << QStringLiteral("Relatório %1").arg(c); };
  }
  // The list of orders, closed first.
  static void Lista(TVisualizarVendasRegras& r)
  {
    r.Mostrado();
    r.Pedido = true;
    r.AbreListaVendas();
  }
  void Consente(bool sim)
  {
    presenter->autorizacoes.clear();
    if (sim) presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
  }
};

// Each command of the order bar takes only a closed order; "NFC-e" asks first.
TEST_F(Pedidos, TheOrderBarTakesOnlyAClosedOrder)
{
  TVisualizarVendasRegras r;
  Lista(r);
  ASSERT_EQ(Numeros(r), "50,51");
  using C = void (TVisualizarVendasRegras::*)(int);
  const struct {
    const char* caso;
    C comando;
    int linha;
    bool sim;
    const char* mensagens;
    const char* chamada;
  } casos[] = {
      {"NFC-e of a cancelled order", &TVisualizarVendasRegras::TransformarEmNFCe, 1, true,
       "Somente Pedido Fechado Pode ser Transformado em NFC-e!", ""},
      {"NFC-e declined", &TVisualizarVendasRegras::TransformarEmNFCe, 0, false,
       "Deseja Transformar Este Pedido em uma NFC-e:", ""},
      {"NFC-e", &TVisualizarVendasRegras::TransformarEmNFCe, 0, true, "Deseja Transformar Este Pedido em uma NFC-e:",
       "NFC-e %1 0 0"},
      {"print of a cancelled order", &TVisualizarVendasRegras::ImprimirPedido, 1, true,
       "Somente Pedido Fechado pode ser Impresso!", ""},
      {"print", &TVisualizarVendasRegras::ImprimirPedido, 0, true, "", "Imprimir %1"},
      {"cancel of a cancelled order", &TVisualizarVendasRegras::CancelarPedido, 1, true,
       "Somente Pedido Fechado Pode Ser Cancelado", ""},
      {"cancel", &TVisualizarVendasRegras::CancelarPedido, 0, true, "", "Cancelar %1"},
      {"no row", &TVisualizarVendasRegras::CancelarPedido, -1, true, "Somente Pedido Fechado Pode Ser Cancelado", ""},
  };
  for (const auto& c : casos) {
    presenter->vistos.clear();
    presenter->padrao = c.sim;
    Consente(true);
    chamadas.clear();
    (r.*c.comando)(c.linha);
    EXPECT_EQ(presenter->Textos().join('|'), QString::fromUtf8(c.mensagens)) << c.caso;
    EXPECT_EQ(chamadas.join('|'), *c.chamada ? QString::fromUtf8(c.chamada).arg(fechado) : QString()) << c.caso;
  }
  // Cancelling gives the order's money back: the cancel key's consent first; refused, nothing is called.
  Consente(false);
  presenter->autorizacoesVistas.clear();
  chamadas.clear();
  r.CancelarPedido(0);
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
  EXPECT_TRUE(chamadas.isEmpty()) << chamadas.join('|').toStdString();
  chamadas.clear();
  r.Relatorios();
  EXPECT_EQ(chamadas, QStringList{QStringLiteral("Relatório 1")});
  // Without the order route's routines: the operator is told.
  bv::pdv::ganchos::TransformaPedidoEmNFCe.Esvazia();
  bv::pdv::ganchos::AbreRelMovimentacaoGeral.Esvazia();
  presenter->vistos.clear();
  r.TransformarEmNFCe(0);
  r.Relatorios();
  EXPECT_EQ(presenter->Textos().join('|'),
            "Deseja Transformar Este Pedido em uma NFC-e:|Função Não Disponível!|Função Não Disponível!");
}

// The order bar's "NFC-e", "Imprimir" and "Cancelar" work on another till's closed order: only the commands
// that take a sale up or reach SEFAZ for it ask for the station's till.
TEST_F(Pedidos, TheOrderBarTakesAnotherTillsClosedOrder)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (2, '008', 1) on conflict do nothing");
  Executa("update venda set codcaixa = 2 where codvenda = :f", {{"f", fechado}});
  TVisualizarVendasRegras r;
  Lista(r);
  r.CodCaixa = 2;
  r.AbreListaVendas();
  ASSERT_EQ(Numeros(r), "50");
  presenter->padrao = true;
  Consente(true);
  for (auto c : {&TVisualizarVendasRegras::TransformarEmNFCe, &TVisualizarVendasRegras::ImprimirPedido,
                 &TVisualizarVendasRegras::CancelarPedido})
    (r.*c)(0);
  // "Relatórios" is the station's till report, whichever till the list shows.
  r.Relatorios();
  EXPECT_EQ(presenter->Textos(), QStringList{"Deseja Transformar Este Pedido em uma NFC-e:"});
  EXPECT_EQ(chamadas, (QStringList{QStringLiteral("NFC-e %1 0 0").arg(fechado), QStringLiteral("Imprimir %1").arg(fechado),
                                   QStringLiteral("Cancelar %1").arg(fechado), QStringLiteral("Relatório 1")}));
  // The viewer of a station on till 2 reports till 2.
  bvtest::EstacaoTeste dois(2);
  TVisualizarVendasRegras doCaixaDois(dois);
  chamadas.clear();
  doCaixaDois.Relatorios();
  EXPECT_EQ(chamadas, QStringList{QStringLiteral("Relatório 2")});
}

// The order bar's "Recuperar": a cancelled order or another till's is refused; a closed one is taken up only
// in a shift, its closed mark removed then and the till on it.
TEST_F(Pedidos, TheOrderBarTakesUpAClosedOrderOnlyInAShift)
{
  TVisualizarVendasRegras r;
  Lista(r);
  ASSERT_EQ(Numeros(r), "50,51");
  const auto marcas = [&] {
    return Texto("select count(*) from nfce where codvenda = :f", {{"f", fechado}}).toInt();
  };
  presenter->vistos.clear();
  EXPECT_FALSE(r.RecuperarPedido(1));
  EXPECT_EQ(presenter->Textos().join('|'), "Venda já Transmitida");
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (2, '008', 1) on conflict do nothing");
  Executa("update venda set codcaixa = 2 where codvenda = :f", {{"f", fechado}});
  r.CodCaixa = 2;
  r.AbreListaVendas();
  ASSERT_EQ(Numeros(r), "50");
  presenter->vistos.clear();
  EXPECT_FALSE(r.RecuperarPedido(0));
  EXPECT_EQ(presenter->Textos().join('|'), "Operação Não Permitida, Venda Efetuada Em Outro Caixa!");
  Executa("update venda set codcaixa = 1 where codvenda = :f", {{"f", fechado}});
  Lista(r);
  Liga("configuracao", "supervisor");
  presenter->vistos.clear();
  EXPECT_FALSE(r.RecuperarPedido(0));
  EXPECT_EQ(presenter->Textos(), QStringList{"Abra o operador!"});
  EXPECT_EQ(marcas(), 1) << "the order stays closed";
  EXPECT_EQ(Texto("select status from caixa where codcaixa = 1"), "Livre");
  Liga("configuracao", "supervisor", "false");
  ASSERT_TRUE(r.RecuperarPedido(0)) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(marcas(), 0);
  EXPECT_EQ(Texto("select status || '|' || codvenda from caixa where codcaixa = 1"),
            QStringLiteral("Em Venda|%1").arg(fechado));
}

// "Cancelar" and "Alterar Quantidade" of the item menu: refused for a cancelled order, a cancelled item,
// two payment lines or a refused consent; a quantity that is not a number above 0 changes nothing; a
// cancelled item gives its stock back and the single payment follows the total.
TEST_F(Pedidos, TheItemMenuChangesAClosedOrderOfOnePaymentAfterConsent)
{
  TVisualizarVendasRegras r;
  Lista(r);
  auto estado = [&] {
    return Texto("select string_agg(quantidade::numeric(10,4) || '/' || valortotal::numeric(10,2) || '/' "
                 "|| coalesce(statusatualizado, false), ' ' order by sequencia) || ' pago ' || "
                 "(select valorpago::numeric(10,2) from pgtomovimentoecf where codvenda = :f and not "
                 "cancelado) from produtovenda where codvenda = :f",
                 {{"f", fechado}});
  };
  const QString antes = estado();
  ASSERT_EQ(antes, "2.0000/10.00/false 1.0000/10.00/true pago 20.00");
  const struct {
    const char* caso;
    int linha;
    bool cancelaItem;
    int sequencia; // 0: the active item
    bool consente;
    std::vector<std::optional<QString>> campos;
    const char* mensagens;
    size_t autorizacoes;
  } casos[] = {
      {"cancelled order", 1, false, 0, true, {QStringLiteral("3")}, "Somente Pedido Fechado Pode Ser Alterado!", 0},
      {"cancelled item", 0, true, 1, true, {}, "Item Cancelado", 0},
      {"consent refused", 0, false, 0, false, {QStringLiteral("3")}, "", 1},
      {"blank", 0, false, 0, true, {QStringLiteral("")}, "Informe Uma Quantidade Válida", 1},
      {"not a number", 0, false, 0, true, {QStringLiteral("abc")}, "Informe Uma Quantidade Válida", 1},
      {"zero", 0, false, 0, true, {QStringLiteral("0")}, "Informe Uma Quantidade Válida", 1},
      {"prompt cancelled", 0, false, 0, true, {std::nullopt}, "", 1},
  };
  for (const auto& c : casos) {
    presenter->vistos.clear();
    presenter->autorizacoesVistas.clear();
    presenter->campos.assign(c.campos.begin(), c.campos.end());
    Consente(c.consente);
    const int sequencia = c.sequencia ? itemCancelado : item;
    if (c.cancelaItem)
      r.CancelarItem(c.linha, sequencia);
    else
      r.AlterarQuantidade(c.linha, sequencia);
    EXPECT_EQ(presenter->Textos().join('|'), QString::fromUtf8(c.mensagens)) << c.caso;
    EXPECT_EQ(presenter->autorizacoesVistas.size(), c.autorizacoes) << c.caso;
    EXPECT_EQ(estado(), antes) << c.caso;
  }
  const QString estoque = Texto("select quantidade from produto where codproduto = 1");
  // The quantity to 4 decimals, its total at the unit value; the single payment follows. Each change runs
  // under the loading window, taken down at its end.
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto anterior = bv::app::SetIndicadorCarregando(indicador);
  presenter->campos = {QStringLiteral("1,23456")};
  presenter->camposVistos.clear();
  Consente(true);
  r.AlterarQuantidade(0, item);
  EXPECT_EQ(estado(), "1.2346/6.17/false 1.0000/10.00/true pago 6.17");
  // The prompt: its caption and label, "0" to start from, a number to type.
  ASSERT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_EQ(presenter->camposVistos[0].Titulo, QStringLiteral("Quantidade"));
  EXPECT_EQ(presenter->camposVistos[0].Rotulo, QStringLiteral("Digite a quantidade desejada"));
  EXPECT_EQ(presenter->camposVistos[0].Texto, QStringLiteral("0"));
  EXPECT_EQ(presenter->camposVistos[0].Operacao, tcDouble);
  EXPECT_EQ(indicador->chamadas, QStringList({"mostra", "fecha"}));
  indicador->chamadas.clear();
  presenter->vistos.clear();
  Consente(true);
  r.CancelarItem(0, item);
  EXPECT_EQ(indicador->chamadas, QStringList({"mostra", "fecha"}));
  EXPECT_EQ(presenter->Textos().join('|'), "Item Cancelado");
  EXPECT_EQ(estado(), "1.2346/6.17/true 1.0000/10.00/true pago 0.00");
  EXPECT_DOUBLE_EQ(Texto("select quantidade from produto where codproduto = 1").toDouble(), estoque.toDouble() + 2);
  // An add-on alone is refused with the item's message; the loading window comes down all the same.
  const int adicional = Texto("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, "
                              "sequenciaprincipal) values (:f, 1, 1, 1, 1, :p) returning sequencia",
                              {{"f", fechado}, {"p", item}})
                            .toInt();
  const QString comAdicional = estado();
  indicador->chamadas.clear();
  Consente(true);
  try {
    r.CancelarItem(0, adicional);
    ADD_FAILURE() << "an add-on was cancelled alone";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Item %1 nao pode ser cancelado individualmente \u2014 e subitem do principal "
                                          "sequencia=%2. Cancele o principal pra cancelar a estrutura inteira.")
                               .arg(adicional)
                               .arg(item));
  }
  EXPECT_EQ(indicador->chamadas, QStringList({"mostra", "fecha"}));
  bv::app::SetIndicadorCarregando(anterior);
  EXPECT_EQ(estado(), comAdicional);
  Executa("delete from produtovenda where sequencia = :a", {{"a", adicional}});
  // Two payment lines: refused before any consent.
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, "
          "cancelado) values (:f, 91, 'Pix', 1, 0, false)",
          {{"f", fechado}});
  presenter->vistos.clear();
  presenter->autorizacoesVistas.clear();
  r.AlterarQuantidade(0, item);
  EXPECT_EQ(presenter->Textos().join('|'), "Operação Não Permitida para Venda com mais de um Pagamento");
  EXPECT_TRUE(presenter->autorizacoesVistas.empty());
}

// The card network's answer to a reversal, and what it was asked.
class TefTeste final : public ibvTefApi {
public:
  bool sucesso = true;
  QList<int> pedidos;
  bool Inicializa() override { return true; }
  void FuncoesAdministrativas() override {}
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(const TFormaPagamento&, double, const QString&) override
  {
    return std::make_unique<TRespostaTEF>();
  }
  std::unique_ptr<TRespostaTEF> Cancelamento(int cod) override
  {
    pedidos << cod;
    auto r = std::make_unique<TRespostaTEF>();
    r->Sucesso = sucesso;
    r->Codrespostatef = sucesso ? 900 + cod : 0;
    return r;
  }
  std::unique_ptr<TRespostaTEF> RecargaCelular() override { return std::make_unique<TRespostaTEF>(); }
};

// "Cancelar Transação TEF" is offered for a card payment not yet reversed of a sale no longer valid, and
// reverses it at the card network after the consent; the reversal is recorded on the payment line.
TEST_F(Visualizar, ACardPaymentOfAnInvalidSaleIsReversed)
{
  const struct {
    const char* status;
    int codrespostatef, cancelamento;
    bool oferecido;
  } casos[] = {{"Cancelada", 7, 0, true},     {"Cancelado", 7, 0, true},      {"Inutilizada", 7, 0, true},
               {"Contingência Inut.", 7, 0, true}, {"Transmitida", 7, 0, false}, {"", 7, 0, false},
               {"Cancelada", 0, 0, false},    {"Cancelada", 7, 8, false}};
  int numero = 10;
  for (const auto& c : casos) Venda(numero++, c.status);
  TVisualizarVendasRegras r;
  r.FiltroStatus = QStringLiteral("Todos");
  r.Mostrado();
  ASSERT_EQ(r.Linhas.size(), std::size(casos));
  for (size_t i = 0; i < std::size(casos); ++i) {
    TPagamentoVendaLista p;
    p.Codrespostatef = casos[i].codrespostatef;
    p.Codrespostatefcancelamento = casos[i].cancelamento;
    EXPECT_EQ(r.CancelarTransacaoTEFVisivel(int(i), p), casos[i].oferecido) << casos[i].status << i;
  }
  const int32_t v = r.Linhas[0].Codvenda;
  Executa("update configuracao set cancelamentosenha = true;"
          "insert into formapagamento (codformapagamento, descricao) values (91, 'Cartão') on conflict do "
          "nothing");
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, "
          "cancelado, "
          "codrespostatef) values (:v, 91, 'Cartão', 10, 0, false, 7)",
          {{"v", v}});
  RelerConfiguracao();
  auto tef = std::make_shared<TefTeste>();
  Tef(tef);
  auto cancelamento = [&] {
    return Texto("select coalesce(codrespostatefcancelamento, 0) from pgtomovimentoecf where codvenda = :v",
                 {{"v", v}});
  };
  const struct {
    const char* caso;
    bool consente, sucesso;
    const char* mensagens;
    int pedidos;
    const char* cancelamento;
  } acoes[] = {{"consent refused", false, true, "", 0, "0"},
               {"refused by the network", true, false, "Impossível Cancelar Transação", 1, "0"},
               {"reversed", true, true, "", 1, "907"}};
  for (const auto& a : acoes) {
    presenter->vistos.clear();
    presenter->autorizacoes.clear();
    if (a.consente) presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
    tef->sucesso = a.sucesso;
    tef->pedidos.clear();
    r.CancelarTransacaoTEF(0, r.Pagamentos(0).at(0));
    EXPECT_EQ(presenter->Textos().join('|'), QString::fromUtf8(a.mensagens)) << a.caso;
    EXPECT_EQ(tef->pedidos.size(), a.pedidos) << a.caso;
    EXPECT_EQ(cancelamento(), a.cancelamento) << a.caso;
  }
  Tef(nullptr);
}


// The PSP's answer to a refund, and what it was asked.
class PixTeste final : public ibvPixCD {
public:
  bool sucesso = true, paga = true;
  QList<int> pedidos;
  void Inicializa() override {}
  bool Ativo() override { return true; }
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(double) override { return std::make_unique<TRespostaTEF>(); }
  std::unique_ptr<TRespostaTEF> EstornarPagamento(int cod) override
  {
    pedidos << cod;
    auto r = std::make_unique<TRespostaTEF>();
    r->Sucesso = sucesso || !paga;
    r->E2E = paga ? QStringLiteral("E1234567820261217") : QString();
    r->Codrespostatef = sucesso && paga ? 800 + cod : 0;
    return r;
  }
};

// "Cancelar" that voids a contingency sale gives its card and PIX payments back at their peers: each
// line not yet reversed, the card's after the operator is told which it is; a failure is shown, logged
// and leaves the line live, and the payment menu then reverses a PIX line at the PSP, not at the TEF.
TEST_F(Visualizar, CancellingASaleReversesItsCardAndPixPayments)
{
  Executa("update caixa set emcontigencia = true;"
          "insert into formapagamento (codformapagamento, descricao) values (91, 'Cartão Débito'), (92, 'PIX'), "
          "(93, 'Dinheiro') on conflict do nothing");
  RelerCaixa();
  auto tef = std::make_shared<TefTeste>();
  auto pix = std::make_shared<PixTeste>();
  estacao->TefTeste = tef;
  estacao->PixTeste = pix;
  const auto Pedidos = [](const QList<int>& l) {
    QStringList t;
    for (const int c : l) t << QString::number(c);
    return t.join(' ');
  };
  const QString kCartao = QStringLiteral("Estorno do Pagamento Cartão Débito R$ 10,00 (NSU 123456):\r\nSiga as "
                                         "Instruções do TEF e do PinPad Para Estornar Este Cartão.");
  const QString kRefaz = QStringLiteral(".\r\nO Pagamento Continua Ativo: Refaça o Estorno Pelo Menu do Pagamento "
                                        "\"Cancelar Transação TEF\" Desta Venda.");
  const struct {
    const char* caso;
    bool justificada, tefOk, pixOk, pixPaga;
    QStringList mensagens;
    const char* estornos; // codrespostatefcancelamento of card, PIX, cash, reversed, removed lines
    int erros;
  } casos[] = {
      {"both reversed", true, true, true, true, {kCartao}, "907 808 0 50 0", 0},
      {"both refused", true, false, false, true,
       {kCartao, QStringLiteral("Estorno do Cartão Não Realizado: Cartão Débito R$ 10,00 (NSU 123456)") + kRefaz,
        QStringLiteral("Devolução PIX Não Realizada: PIX R$ 8,90") + kRefaz},
       "0 0 0 50 0", 2},
      {"a PIX charge never paid", true, true, true, false, {kCartao}, "907 0 0 50 0", 0},
      {"justification abandoned", false, true, true, true, {}, "0 0 0 50 0", 0},
  };
  int numero = 10;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const int32_t v = Venda(numero++, "Contingência");
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, "
            "cancelado, tef, pixpsp, nsu, codrespostatef, codrespostatefcancelamento) values "
            "(:v, 91, 'Cartão Débito', 10, 0, false, true, false, '123456', 7, null),"
            "(:v, 92, 'PIX', 8.9, 0, false, false, true, null, 8, null),"
            "(:v, 93, 'Dinheiro', 5, 0, false, false, false, null, null, null),"
            "(:v, 91, 'Cartão Débito', 3, 0, false, true, false, '1', 9, 50),"
            "(:v, 91, 'Cartão Débito', 4, 0, true, true, false, '2', 11, null)",
            {{"v", v}});
    TVisualizarVendasRegras r;
    r.FiltroStatus = QStringLiteral("Todos");
    r.Mostrado();
    ASSERT_EQ(r.Linhas.back().Codvenda, v);
    presenter->vistos.clear();
    presenter->campos = {c.justificada ? std::optional(QStringLiteral("Cliente desistiu da compra")) : std::nullopt};
    tef->sucesso = c.tefOk;
    tef->pedidos.clear();
    pix->sucesso = c.pixOk;
    pix->paga = c.pixPaga;
    pix->pedidos.clear();
    bvtest::LogGravado log;
    r.Cancelar(int(r.Linhas.size()) - 1);
    EXPECT_EQ(TController_NFce::GetStatus(v), c.justificada ? "Contingência Inut." : "Contingência");
    EXPECT_EQ(presenter->Textos(), c.mensagens);
    EXPECT_EQ(Pedidos(tef->pedidos), c.justificada ? "7" : "");
    EXPECT_EQ(Pedidos(pix->pedidos), c.justificada ? "8" : "");
    EXPECT_EQ(Texto("select string_agg(coalesce(codrespostatefcancelamento, 0)::text, ' ' order by "
                    "codpgtomovimentoecf) from pgtomovimentoecf where codvenda = :v",
                    {{"v", v}}),
              c.estornos);
    EXPECT_EQ(log.erros.filter(QStringLiteral("EstornaPagamento")).size(), c.erros) << log.erros.join('\n').toStdString();
  }
  // After the refusal, the payment menu offers the PIX line again and refunds it at the PSP.
  TVisualizarVendasRegras r;
  r.FiltroStatus = QStringLiteral("Todos");
  r.Mostrado();
  ASSERT_EQ(r.Linhas.at(1).Numeronf, 11);
  const std::vector<TPagamentoVendaLista> pagamentos = r.Pagamentos(1);
  ASSERT_EQ(pagamentos.size(), 4u);
  const auto pixLinha = std::find_if(pagamentos.begin(), pagamentos.end(),
                                     [](const TPagamentoVendaLista& p) { return p.Codrespostatef == 8; });
  ASSERT_NE(pixLinha, pagamentos.end());
  const TPagamentoVendaLista linhaPix = *pixLinha;
  ASSERT_TRUE(r.CancelarTransacaoTEFVisivel(1, linhaPix));
  tef->pedidos.clear();
  pix->pedidos.clear();
  pix->sucesso = pix->paga = true;
  presenter->vistos.clear();
  r.CancelarTransacaoTEF(1, linhaPix);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Pedidos(pix->pedidos), "8");
  EXPECT_TRUE(tef->pedidos.isEmpty());
  EXPECT_EQ(Texto("select codrespostatefcancelamento from pgtomovimentoecf where codvenda = :v and "
                  "codrespostatef = 8",
                  {{"v", r.Linhas[1].Codvenda}}),
            "808");
  estacao->TefTeste.reset();
  estacao->PixTeste.reset();
}

} // namespace

} // namespace test_visualizarvendas
