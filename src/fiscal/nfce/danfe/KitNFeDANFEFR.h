#pragma once
// The template layouts: the A4 DANFE (TKitNFeDANFEFR) and the DANFCe (TKitNFeDANFCEFR), each with its
// event and voiding reports, printed or written as PDF through the report data of KitNFeDANFEFRDM.
#include "fiscal/nfce/danfe/KitNFeDANFEFRDM.h"

namespace kit {

class TKitNFeDANFEFR : public TKitNFeDANFEClass {
public:
  TKitNFeDANFEFR();
  ~TKitNFeDANFEFR() override;
  QString NomeClasse() const override { return QStringLiteral("TKitNFeDANFEFR"); }
  // The template settings and the other report options live in the report data.
  TKitNFeFRClass& dmDanfe() const { return *FdmDanfe; }
  const bv::report::RelatorioPreparado* PreparedReport() const { return FdmDanfe->GetPreparedReport(); }
  const bv::report::RelatorioPreparado* PreparedReportEvento() const
  {
    return FdmDanfe->GetPreparedReportEvento();
  }
  const bv::report::RelatorioPreparado* PreparedReportInutilizacao() const
  {
    return FdmDanfe->GetPreparedReportInutilizacao();
  }

  int EspessuraBorda = 1;
  QString MarcaDaguaMSG;

  void ImprimirDANFE(const nfe::TNFe* NFe) override;
  void ImprimirDANFEResumido(const nfe::TNFe* NFe) override;
  void ImprimirDANFEPDF(const nfe::TNFe* NFe) override;
  void ImprimirDANFEPDF(QIODevice& AStream, const nfe::TNFe* NFe) override;
  void ImprimirEVENTO(const nfe::TNFe* NFe) override;
  void ImprimirEVENTOPDF(const nfe::TNFe* NFe) override;
  void ImprimirEVENTOPDF(QIODevice& AStream, const nfe::TNFe* NFe) override;
  void ImprimirINUTILIZACAO(const nfe::TNFe* NFe) override;
  void ImprimirINUTILIZACAOPDF(const nfe::TNFe* NFe) override;
  void ImprimirINUTILIZACAOPDF(QIODevice& AStream, const nfe::TNFe* NFe) override;

private:
  std::unique_ptr<TKitNFeFRClass> FdmDanfe;
};

class TKitNFeDANFCEFR : public TKitNFeDANFCEClass {
public:
  TKitNFeDANFCEFR();
  ~TKitNFeDANFCEFR() override;
  QString NomeClasse() const override { return QStringLiteral("TKitNFeDANFCEFR"); }
  // The template settings and the other report options live in the report data.
  TKitNFeFRClass& dmDanfe() const { return *FdmDanfe; }
  const bv::report::RelatorioPreparado* PreparedReport() const { return FdmDanfe->GetPreparedReport(); }
  const bv::report::RelatorioPreparado* PreparedReportEvento() const
  {
    return FdmDanfe->GetPreparedReportEvento();
  }
  const bv::report::RelatorioPreparado* PreparedReportInutilizacao() const
  {
    return FdmDanfe->GetPreparedReportInutilizacao();
  }

  void ImprimirDANFE(const nfe::TNFe* NFe) override;
  void ImprimirDANFEResumido(const nfe::TNFe* NFe) override;
  void ImprimirDANFEPDF(const nfe::TNFe* NFe) override;
  void ImprimirDANFEPDF(QIODevice& AStream, const nfe::TNFe* NFe) override;
  void ImprimirEVENTO(const nfe::TNFe* NFe) override;
  void ImprimirEVENTOPDF(const nfe::TNFe* NFe) override;
  void ImprimirEVENTOPDF(QIODevice& AStream, const nfe::TNFe* NFe) override;
  void ImprimirINUTILIZACAO(const nfe::TNFe* NFe) override;
  void ImprimirINUTILIZACAOPDF(const nfe::TNFe* NFe) override;
  void ImprimirINUTILIZACAOPDF(QIODevice& AStream, const nfe::TNFe* NFe) override;

private:
  std::unique_ptr<TKitNFeFRClass> FdmDanfe;
};

} // namespace kit
