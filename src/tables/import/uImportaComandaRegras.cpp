#include "tables/import/uImportaComandaRegras.h"

#include "entities/order/Controller.Mesa.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "till/bvEstacao.h"
#include "till/uPDVInterno.h"

using bv::pdv::Configuracao;

TImportaComandaRegras::TTitulos TImportaComandaRegras::Titulos()
{
  if (Configuracao("tipomesa")) return {QStringLiteral("Mesa"), QStringLiteral("Importar Mesa")};
  return {QStringLiteral("Comanda"), QStringLiteral("Importar Comanda")};
}

bool TImportaComandaRegras::AceitaCaractere(QChar c)
{
  return (c >= u'0' && c <= u'9') || c == QChar(8) || c == QChar(13);
}

bool TImportaComandaRegras::Direto()
{
  return Configuracao("pdvimportacomandarapidadireto");
}

TImportaComandaRegras::TConfirma TImportaComandaRegras::Confirma(const QString& Texto)
{
  if (!TFuncoesImportaPedido::VerificaAntesDeImportar()) return TConfirma::Recusado;
  const auto mesa = TController_Mesa::GetMesa(0, TController_Mesa::NomeDigitado(Texto), false, false, false, false,
                                              &bv::pdv::Estacao().Conexao());
  if (mesa->Codmesa <= 0 || mesa->Codpedido <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Mesa / Comanda Não Localizada!"), TAPressioneESC);
    return TConfirma::NaoLocalizada;
  }
  TFuncoesImportaPedido::ImportaMesa(mesa->Codpedido, !Direto());
  return TConfirma::Fecha;
}

bool TImportaComandaRegras::Visualiza(const QString& Texto)
{
  return TFuncoesImportaPedido::VisualizaComanda(Texto);
}

void TImportaComandaRegras::Libera(const QString& Texto)
{
  TFuncoesImportaPedido::LiberaMesaComanda(Texto);
}
