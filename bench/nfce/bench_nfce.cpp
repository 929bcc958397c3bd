// A 50-item sale from its stored rows to an authorised NFC-e on the fake SEFAZ over loopback, per
// document, and the steps of that road in the same run: reading the sale, building the document (with the
// sale pipeline), signing, validating against the schemas, and the whole send with its exchange.
#include "entities/company/RegistroCompany.h"
#include "entities/config/RegistroConfig.h"
#include "entities/nfce/RegistroNfce.h"
#include "entities/product/RegistroProduct.h"
#include "entities/production/RegistroProduction.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/RegistroSale.h"
#include "entities/sale/bvGanchosVenda.h"
#include "entities/till/RegistroTill.h"
#include "fiscal/nfce/bvNFe.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.h"
#include "fiscal/tax/RegistroFiscalTax.h"
#include "platform/db/Connection.h"
#include "support/bvBenchQt.h"
#include "support/bvTestBanco.h"
#include "support/bvTestDb.h"
#include "support/fakes/bvFakeSefaz.h"

#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace bvtest::banco;

namespace {

// Times the road from a stored sale to an authorised NFC-e step by step, each step as its own
// benchmark. They all go through Amb(), whose first call fills the database, stores the two sales
// and starts the fake SEFAZ; later calls hand back the same object. NFe() gives each benchmark
// that needs a document a component of its own, aimed at that fake. The timings therefore share
// one set of rows and one server, and a change to the rows in Amb() moves them all.
struct Ambiente {
  bvtest::fakes::CertificadosTeste certs{bvtest::TempDir() + QStringLiteral("/certificados-nfce")};
  // Built from certs, so it must stay declared after it: members are initialised in the order of
  // declaration.
  bvtest::fakes::FakeSefaz sefaz{certs, QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe")};
  int32_t venda = 0;  // 50 items
  int32_t venda5 = 0; // 5 items, to show what a document reads does not grow with its items
};

Ambiente& Amb()
{
  // The lambda runs once, on the first call, and the object is never deleted, so its destructors
  // do not run at exit. If it throws, the static stays unset and the next call starts again from
  // the top.
  static Ambiente* a = [] {
    bv::RegistraEntidadesConfig();
    bv::RegistraEntidadesCompany();
    bv::RegistraEntidadesProduct();
    bv::RegistraEntidadesProduction();
    bv::RegistraEntidadesFiscalTax();
    bv::RegistraEntidadesSale();
    bv::RegistraEntidadesTill();
    bv::RegistraEntidadesNfce();
    // A fixed text, set before any document is built, so the documents do not depend on the
    // version of a real program.
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("TaliscopePDV : bench"); };
    auto* r = new Ambiente;
    QFile pfx(r->certs.ClientePfx);
    if (!pfx.open(QIODevice::ReadOnly)) throw std::runtime_error("pfx");
    // Emptied first so that the fixed codes inserted below (product 1, till 7) do not meet rows
    // left by an earlier run. Rows that point to a sale, in produtovenda and pgtomovimentoecf, go
    // before venda itself.
    for (const char* t : {"xmlvenda", "nfce", "pgtomovimentoecf", "produtovenda", "venda", "produto", "cfop",
                          "modeloserie", "emitente", "regimetributario", "configuracao", "configuracao2",
                          "configuracaonfce", "aliquotaecf", "cidade", "grupo", "formapagamento", "caixa"})
      Exec(QStringLiteral("delete from ") + QLatin1String(t));
    // Rows that others point to come first: the regime and the city before the emitente, the group
    // before the product. The PFX travels as hex and the database decodes it to bytes, so its
    // binary content needs no quoting in the SQL. Both values go in one arg() call, which replaces
    // the two markers in a single pass, so a percent sign in the password is not taken for a
    // marker.
    Exec(
        QStringLiteral(
            "insert into regimetributario (codregime, nomeregime) values (1, 'Normal');"
            "insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (1, 3550308, 'São "
            "Paulo', 'SP');"
            "insert into emitente (codemitente, cnpjcpf, razaosocial, codregime, codcidade, cep, logradouro, "
            "  numero, bairro, inscricaoestadualrg) values (1, '11.222.333/0001-81', 'Loja', 1, 1, "
            "'01001-000', "
            "  'Rua Um', '100', 'Centro', '111222333444');"
            "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', "
            "10);"
            "insert into cfop (codcfop, codigo, nomecfop) values (1, 5102, 'Venda');"
            "insert into configuracao (codconfiguracao, pis, cofins, reduziricmsbasepiscofins, "
            "contingenciaforcada) "
            "  values (1, 1.65, 7.6, false, false);"
            "insert into configuracao2 (ativaregrasreforma) values (false);"
            "insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 18, 1);"
            "insert into grupo (codgrupo, descricao, nomegrupo) values (1, 'Geral', 'Geral');"
            "insert into formapagamento (codformapagamento, descricao, nomepagamentonfce) values (1, "
            "'Dinheiro', "
            "  'Dinheiro');"
            "insert into caixa (codcaixa, numerocaixa, emcontigencia, qtdemcontigencia) values (7, '007', "
            "false, 0);"
            "insert into produto (codproduto, descricao, codgrupo, unidademedida, cst, csosn, cti, "
            "aliquotaicms, "
            "  ncm, cstpis, cstcofins) values (1, 'Produto', 1, 'UN', '000', '102', 'TTT', 18, '22030000', "
            "'01', "
            "  '01');"
            "insert into configuracaonfce (webservicesambiente, webservicestentativas, senhapfx, "
            "geralidtoken, "
            "  geraltoken, certificadopfx) values ('Homologação', '1', '%1', '000001', "
            "  'A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6', decode('%2', 'hex'))")
            .arg(r->certs.SenhaPfx, QString::fromLatin1(pfx.readAll().toHex())));
    // Stores one sale whose figures agree: each item is 1 unit at 2, so 50 items give a total of
    // 100, paid with 100 and no change. The items and the payment hang on the codvenda that the
    // first insert returns, so the sale has to be stored first.
    auto venda = [](int itens, int numero) {
      const auto v =
          int32_t(Numero(QStringLiteral("insert into venda (codmodeloserie, codcfop, numeronf, codcaixa, "
                                        "dataemisao, valortotalproduto) values (1, 1, %1, 7, current_date, "
                                        "%2) returning codvenda")
                             .arg(numero)
                             .arg(2 * itens)));
      for (int i = 0; i < itens; ++i)
        Exec(QStringLiteral(
                 "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, "
                 "codcfop, ncmvenda, unidademedidavenda) values (%1, 1, 1, 2, 2, 1, '22030000', 'UN')")
                 .arg(v));
      Exec(QStringLiteral(
               "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, "
               "troco) values (%1, 1, 'Dinheiro', %2, 0)")
               .arg(v)
               .arg(2 * itens));
      return v;
    };
    // The two sales share one series, so they need different numbers, 10 and 11.
    r->venda = venda(50, 10);
    r->venda5 = venda(5, 11);
    return r;
  }();
  return *a;
}

// Returns a new component owned by the caller. Amb() is called before the component is made, so
// the configuration rows and the certificate are already in the database by then.
std::unique_ptr<TbvNFe> NFe()
{
  auto& a = Amb();
  auto n = std::make_unique<TbvNFe>();
  auto& c = n->Componente().Configuracoes();
  const QString pasta = bvtest::TempDir() + QStringLiteral("/bench-nfce");
  // The fake's certificate comes from the test CA, so the client has to be given that CA to accept
  // the connection.
  c.WebServices().SetArquivoCA(a.certs.Ca);
  c.WebServices().SetTimeOut(10000);
  c.Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  // The fake writes the services table itself, and its path goes to the component, so the sends
  // reach the loopback server.
  c.Arquivos().SetIniServicos(a.sefaz.GravaTabelaServicos(pasta + QStringLiteral("/tabela")));
  c.Arquivos().SetPathSalvar(pasta + QStringLiteral("/salvar"));
  c.Arquivos().PathNFe = pasta + QStringLiteral("/nfe");
  return n;
}

void BM_LeituraVenda(benchmark::State& st)
{
  // Taken before the loop, so that a first call to Amb(), with all its inserts, is not timed as a
  // read.
  const int32_t v = Amb().venda;
  for (auto _ : st) {
    auto venda = TController_Venda::GetVenda(v);
    auto itens = TController_ProdutoVenda::GetProdutos(v, false);
    auto pagamentos = TController_PgtoVenda::GetPagamentos(v, false);
    benchmark::DoNotOptimize(itens->Count() + pagamentos->Count());
  }
}
BENCHMARK(BM_LeituraVenda)->Unit(benchmark::kMillisecond);

// A document of 5 or 50 items built from its sale, with the statements it sends to the database per
// document (comandos_por_documento: the same for both when nothing is read per item).
void BM_GerarNFCe(benchmark::State& st)
{
  // Any argument other than 5 takes the 50-item sale.
  const int32_t v = st.range(0) == 5 ? Amb().venda5 : Amb().venda;
  auto nfe = NFe();
  nfe->GerarNFCe(v, false); // statements prepared once, outside the count
  static std::atomic<int64_t> comandos{0};
  // The counter is static, which lets the monitor lambda use it without a capture, so it keeps its
  // value between runs. The library may call this function several times to settle the number of
  // iterations, hence the reset.
  comandos = 0;
  bv::db::Connection::SetMonitor([](const QString&, bv::db::TTraceFlag f) {
    // Only executions count; the other trace events are ignored.
    if (f == bv::db::tfQExecute) ++comandos;
  });
  int64_t documentos = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(nfe->GerarNFCe(v, false));
    ++documentos;
  }
  // Removed before the function returns, or the statements of later benchmarks would still pass
  // through the monitor.
  bv::db::Connection::SetMonitor(nullptr);
  // For example, 240 statements over 20 documents give 12. With no document the result is 0, not a
  // division by zero.
  st.counters["comandos_por_documento"] = documentos ? double(comandos) / double(documentos) : 0;
}
BENCHMARK(BM_GerarNFCe)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

// The two captures below differ only in validar, so the gap between their times is the cost of
// validating.
void BM_AssinarEValidar(benchmark::State& st, bool validar)
{
  auto nfe = NFe();
  nfe->GerarNFCe(Amb().venda, false);
  const QString xml = QString::fromUtf8(nfe->XMLOriginal());
  auto& notas = nfe->Componente().NotasFiscais();
  // Every round loads the same text again, so signing never starts from the document the previous
  // round signed. The loading is inside the timed part of both variants.
  for (auto _ : st) {
    notas.Clear();
    notas.LoadFromString(xml);
    notas.Assinar();
    if (validar) notas.Validar();
  }
}
BENCHMARK_CAPTURE(BM_AssinarEValidar, Assinar, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AssinarEValidar, AssinarValidar, true)->Unit(benchmark::kMillisecond);

void BM_TransmitirOnline(benchmark::State& st)
{
  auto nfe = NFe();
  for (auto _ : st) {
    // A fresh local each round leaves Amb().venda as it was, whatever the call does with its
    // argument. The same sale is sent every time, and a refusal throws, so a failed send is not
    // counted as a fast one.
    int32_t v = Amb().venda;
    if (!nfe->Transmitir(v, false)) throw std::runtime_error("the document was not authorised");
  }
}
BENCHMARK(BM_TransmitirOnline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return bvbench::RodaComQt(argc, argv);
}
