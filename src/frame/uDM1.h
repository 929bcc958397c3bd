#pragma once
// The main data module: the till's connection, its shared state (the till row, the current sale, its item
// list, the logged user, the emitter, the screen colours), the station's devices, the global error handler,
// the statement monitor of the performance log.
#include "frame/uDM1Sql.h"
#include "platform/db/Connection.h"
#include "platform/device/KitDevicesIntf.h"
#include "platform/db/Query.h"
#include "frame/uPixCDIntf.h"
#include "frame/uTEfApiIntf.h"

#include <QObject>
#include <functional>
#include <memory>

class TDM1 : public QObject {
  Q_OBJECT
public:
  // DataModuleCreate: the connection is not connected and no dataset is open. The first module created
  // becomes DM1.
  explicit TDM1(QObject* parent = nullptr);
  ~TDM1() override;

  // --- Public fields ---
  std::shared_ptr<ibvTefApi> bvTef;          // the card-payment object, set by the login
  std::shared_ptr<ibvPixCD> bvPixCD;         // the PIX object, set by the login
  QString TipoMesa = QStringLiteral("Mesa"); // the noun of the table-joining messages
  double PesoLido = 0;
  double UltimoPesolido = 0;
  bool liberapeso = false;
  bool ConfirmarTransacaoTEF = false;
  bool TecladoMouseBloqueado = false;
  int32_t CodFuncionarioLiberacao = 0;
  bool BloqueadoSomenteFechamento = false;
  bool BancoUnificado = false;
  QString VersaoApp;

  // --- Components ---
  bv::db::Connection ZConnection1;
  std::shared_ptr<IKitBAL> balancacaixa; // empty without the NewBalanca hook
  std::shared_ptr<IKitPosPrinter> ImpPOSGav;
  std::shared_ptr<IKitFala> falar;
  // The statement monitor feeds the performance log; active only when that log is on.
  bool UniSQLMonitor1Ativo() const { return monitorAtivo_; }

  // --- Till-state datasets ---
  bv::db::Query QCaixa;             // :codcaixa
  bv::db::Query TabVenda;           // :codvenda
  bv::db::Query QListaProdutoVenda; // :codvenda, :autoatendimento
  bv::db::Query QFuncionario;       // :codfuncionario
  bv::db::Query QSenhaFuncionario;  // :codfuncionario
  bv::db::Query TabEmitente;
  bv::db::Query TabCores;
  // The sales viewer's list and its detail queries.
  bv::db::Query QListaVendas; // :codmodeloserie, :codcaixa, :d1, :d2
  bv::db::Query QListaVendasProdutos;
  bv::db::Query QListaVendasPagamentos;
  bv::db::Query QMesaImportada;

  // --- Configuration rows and the catalogue of look-ups and updates (uDM1.Catalogo.cpp) ---
  // None is opened here; each is reopened by its user. Update statements are executed, never opened.
  // Configuration rows, read on their first row.
  bv::db::Query TabConfiguracao{&ZConnection1};
  bv::db::Query TabConfiguracao2{&ZConnection1};
  bv::db::Query QConfiguracaoNFCe{&ZConnection1};
  // Forms of payment and sales viewer.
  bv::db::Query QListaFormasPagamento{&ZConnection1};
  bv::db::Query QVerificaVendaAberta{&ZConnection1}; // :codvenda
  bv::db::Query QListaCaixa{&ZConnection1};
  // Product look-ups.
  bv::db::Query QLocalizaProduto{&ZConnection1}; // :quatrocasas, :texto1..3, :p1, :codalternativoa..c
  bv::db::Query QListaProduto{&ZConnection1};
  bv::db::Query QListaProduto1{&ZConnection1}; // :quatrocasas, :codigobarra, :descricao, :codproduto, ...
  bv::db::Query QLocalizaCodigoBarraConsulta{&ZConnection1}; // :codigobarra
  bv::db::Query QLocalizaCodigoConsulta{&ZConnection1};      // :codproduto
  bv::db::Query QFatorBaixaCodBarras{&ZConnection1};         // :codigobarra
  bv::db::Query QVerificaQuantidadeMaxima{&ZConnection1};    // :codproduto
  bv::db::Query QLocalizaItemVendaPorCodigoBarra{&ZConnection1}; // :codvenda, :codigobarra
  bv::db::Query QProdutosReceita{&ZConnection1};                 // :Codproduto
  bv::db::Query QListaProdutoAutoAtendimentoMod2{&ZConnection1};
  // Customers and sellers.
  bv::db::Query QCliente{&ZConnection1};                // :codcliente
  bv::db::Query QVerificaCliente{&ZConnection1};        // :codcliente
  bv::db::Query QSaldoDisponivelCliente{&ZConnection1}; // :codcliente
  bv::db::Query QValidaSenhaCliente{&ZConnection1};     // :codcliente
  bv::db::Query QVendedor{&ZConnection1};               // :codvendedor
  // Updates of the current sale and of products.
  bv::db::Query QAtualizaTrocoVenda{&ZConnection1};             // :CODVENDA
  bv::db::Query QAtualizaQTDProdutoVenda{&ZConnection1};        // :quantidade, :sequencia
  bv::db::Query QCancelaProdutoVenda{&ZConnection1};            // :motivo, :sequencia
  bv::db::Query QAtualizaClienteObservacaovenda{&ZConnection1}; // :codvenda
  bv::db::Query QAtualizaPrecoProduto{&ZConnection1};           // :preco, :codproduto
  bv::db::Query QAbrirGaveta{&ZConnection1};                    // :codvenda
  // Receipt promotions.
  bv::db::Query QPromoRecibo{&ZConnection1};
  bv::db::Query QPromoValorVenda{&ZConnection1};       // :codvenda
  bv::db::Query QPromoQtdProdutos{&ZConnection1};      // :codvenda, :codpromocao
  bv::db::Query QAplicaPromoCupomVenda{&ZConnection1}; // :codpromocao, :qtdcupompromocao, ...
  // Other.
  bv::db::Query QValidaNumeroCaixa{&ZConnection1}; // :codcaixa, :codmodeloserie, :numerocaixa
  bv::db::Query QMovimentoEmail{&ZConnection1};    // :codmovimento
  bv::db::Query QConfiguracaoFormulario{&ZConnection1}; // :CODFUNCIONARIO
  bv::db::Query QListaPlanoConta{&ZConnection1};
  bv::db::Query QAlertaAliquotaInvalida{&ZConnection1};
  bv::db::Query QAlertaNaoConfiguradoST{&ZConnection1};

  // The sales viewer's imported-table box: set by the viewer while it is open (shows or hides the box),
  // empty otherwise.
  std::function<void(bool visivel)> ExibeMesaImportada;

  // The working connection of every data-access object. Nothing is checked or connected here.
  bv::db::Connection* GetConn() { return &ZConnection1; }
  // The dataset of that statement, prepared once here (bv::dm1sql::Prepara).
  bv::db::Query& Comando(bv::dm1sql::TComando Comando);
  // Moves on at every change of QCaixa (opened, refreshed, closed, moved, edited), to a figure no earlier
  // module had: a record read from the till row is current while the figure stays.
  uint64_t VersaoCaixa() const { return versaoCaixa_; }

  // The application's exception event, the last resort for an exception that escaped an event handler
  // (the program's application object hands each one here): logs it as bv::TGuarda does, closes the
  // loading window and shows the program's text (a database failure never in the driver's words). Never
  // raises. Needs no module, so it also serves before DM1 exists and after it is gone.
  static void AppEventsException(QObject* Sender, const std::exception& E);
  // The scale's reading event.
  void balancacaixaLePeso(double Peso, const QByteArray& Resposta);
  // QListaVendas moved: reopens the viewer's detail queries on the current sale.
  void DSListaVendasDataChange();
  void UniSQLMonitor1SQL(const QString& Text, bv::db::TTraceFlag Flag);

private:
  void PreparaCatalogo(); // statements, parameter types and options of the catalogue
  bool monitorAtivo_ = false;
  uint64_t versaoCaixa_ = 0;
};

// The application's main data module.
extern TDM1* DM1;
