#include "frame/uDMModulos.h"

#include "frame/dbDMConexao.h"

TDMOperador* DMOperador = nullptr;
TDMPDVRelatorio* DMPDVRelatorio = nullptr;
TDMPagamentoPDV* DMPagamentoPDV = nullptr;

TDMOperador::TDMOperador(QObject* parent)
    : QObject(parent), TabMovimentoAcumulado(DMConexao ? &DMConexao->DBPostgres : nullptr)
{
  setObjectName(QStringLiteral("DMOperador"));
  TabMovimentoAcumulado.SetSQL(
      QStringLiteral("select codmovimentoacumulado, codcaixa, codfuncionario, datainicial, datafinal, saldofinal, "
                     "supervisor, retaguarda from movimentoacumulado where codmovimentoacumulado = "
                     ":codmovimentoacumulado"));
  TabMovimentoAcumulado.ParamByName(QStringLiteral("codmovimentoacumulado")).SetDataType(bv::db::ftInteger);
  TabMovimentoAcumulado.SetCachedUpdates(true);
  TabMovimentoAcumulado.SetDefaultValues(true);
  if (!DMOperador) DMOperador = this;
}

TDMOperador::~TDMOperador()
{
  if (DMOperador == this) DMOperador = nullptr;
}

TDMPDVRelatorio::TDMPDVRelatorio(QObject* parent) : QObject(parent)
{
  setObjectName(QStringLiteral("DMPDVRelatorio"));
  if (!DMPDVRelatorio) DMPDVRelatorio = this;
}

TDMPDVRelatorio::~TDMPDVRelatorio()
{
  if (DMPDVRelatorio == this) DMPDVRelatorio = nullptr;
}

TDMPagamentoPDV::TDMPagamentoPDV(QObject* parent) : QObject(parent)
{
  setObjectName(QStringLiteral("DMPagamentoPDV"));
  if (!DMPagamentoPDV) DMPagamentoPDV = this;
}

TDMPagamentoPDV::~TDMPagamentoPDV()
{
  if (DMPagamentoPDV == this) DMPagamentoPDV = nullptr;
}
