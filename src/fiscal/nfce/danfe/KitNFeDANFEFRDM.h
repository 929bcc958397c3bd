#pragma once
// The report data of the template layouts: one NF-e/NFC-e, one event of the NF-e component's batch or the
// answer of a number-range voiding turned into the named data sets the templates read, the template
// loaded and prepared, printed or written as PDF.
//
// Templates are the report engine's own text form (platform/report/bvModeloRelatorio.h). A template
// setting ending in ".fr3" (any case) names the file; any other setting is the template's text itself.
#include "fiscal/nfce/danfe/KitNFeDANFEClass.h"
#include "platform/report/bvModeloRelatorio.h"

#include <memory>

class QIODevice;

namespace kit {

class EKitNFeDANFEFR : public EKitDANFE {
public:
  using EKitDANFE::EKitDANFE;
};

enum TfrxPrintMode { pmDefault, pmSplit, pmJoin, pmScale };
enum TfrxZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = int;

// A template shipped with the program: the file of that name beside the program when there is one, else
// the copy carried inside the program (":/Report/...").
QString CaminhoModeloDANFE(const QString& nome);

class TKitNFeFRClass {
public:
  // The owner is the layout component; none raises.
  explicit TKitNFeFRClass(TKitDFeDANFeReport* AOwner);
  ~TKitNFeFRClass();

  QString FastFile, FastFileEvento, FastFileInutilizacao;
  TfrxPrintMode PrintMode = pmDefault;
  int PrintOnSheet = 0;
  bool ExibeCaptionButton = false;
  TfrxZoomMode ZoomModePadrao = zmDefault;
  TBorderIcons BorderIcon = biSystemMenu | biMinimize | biMaximize;
  bool IncorporarFontesPdf = true, IncorporarBackgroundPdf = true, OtimizaImpressaoPdf = true;
  bool ThreadSafe = false;

  const nfe::TNFe* NFe() const { return FNFe.get(); }
  TEventoNFe* Evento() const { return FEvento; }
  const TInutilizacaoDANFE* Inutilizacao() const { return FInutilizacao.get(); }
  TKitDFeDANFeReport* DANFEClassOwner() const { return FOwner; }
  // A data set by name (null for none), and the report variables; for the templates and for tests.
  std::shared_ptr<bv::report::TabelaDados> DataSet(const QString& nome) const
  {
    return FFontes->Conjunto(nome);
  }
  QString Variavel(const QString& nome) const { return FFontes->Variaveis.value(nome); }
  // The pages of the last preparation.
  const bv::report::RelatorioPreparado& Preparado() const { return FPreparado; }

  bool PrepareReport(const nfe::TNFe* ANFE = nullptr);
  bool PrepareReportEvento(const nfe::TNFe* ANFE = nullptr);
  bool PrepareReportInutilizacao();
  // The prepared report when the template setting is set and the preparation (with no document) works.
  const bv::report::RelatorioPreparado* GetPreparedReport();
  const bv::report::RelatorioPreparado* GetPreparedReportEvento();
  const bv::report::RelatorioPreparado* GetPreparedReportInutilizacao();

  void ImprimirDANFE(const nfe::TNFe* ANFe);
  void ImprimirDANFEResumido(const nfe::TNFe* ANFe);
  void ImprimirEVENTO(const nfe::TNFe* ANFe);
  void ImprimirINUTILIZACAO(const nfe::TNFe* ANFe);
  // Into the stream when given, else into the file; the file's full name, or empty when the preparation
  // failed (nothing written).
  QString ImprimirDANFEPDF(const nfe::TNFe* ANFe, QIODevice* AStream = nullptr);
  QString ImprimirEVENTOPDF(const nfe::TNFe* ANFe, QIODevice* AStream = nullptr);
  QString ImprimirINUTILIZACAOPDF(const nfe::TNFe* ANFe, QIODevice* AStream = nullptr);

  // The data sets (public for the layouts' tests).
  void CarregaDadosNFe();
  void CarregaDadosEventos();
  void CarregaDadosInutilizacao();
  void SetDataSetsToFrxReport();

  static QString MunicipioSemAcentos(const QString& xMun);

private:
  void CarregaIdentificacao();
  void CarregaEmitente();
  void CarregaDestinatario();
  void CarregaDadosProdutos();
  void CarregaParametros();
  void CarregaCalculoImposto();
  void CarregaTransportador();
  void CarregaVeiculo();
  void CarregaVolumes();
  void CarregaDuplicatas();
  void CarregaISSQN();
  void CarregaLocalRetirada();
  void CarregaLocalEntrega();
  void CarregaFatura();
  void CarregaPagamento();
  void CarregaInformacoesAdicionais();
  void AdicionarMensagem0(QString& Mensagem0, const QString& Mensagem) const;

  enum class TipoRelatorio { DANFE, Evento, Inutilizacao };
  void CarregaModelo(TipoRelatorio tipo);
  void AjustarMargens();
  void Prepara(bool LimparUltimo);
  void ImprimeOuVisualiza();
  QString ExportaPdf(TipoRelatorio tipo, QIODevice* AStream);
  void frxReportBeforePrint(bv::report::Banda& b);
  void Segura(const nfe::TNFe& ANFe);
  double VTroco() const;

  TKitDFeDANFeReport* FOwner;
  std::shared_ptr<bv::report::FontesModelo> FFontes;
  bv::report::Relatorio FRelatorio;
  bv::report::RelatorioPreparado FPreparado;
  std::unique_ptr<nfe::TNFe> FNFe;
  TEventoNFe* FEvento = nullptr;
  std::unique_ptr<TInutilizacaoDANFE> FInutilizacao;
};

} // namespace kit
