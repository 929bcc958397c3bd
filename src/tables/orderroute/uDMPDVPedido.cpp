#include "tables/orderroute/uDMPDVPedido.h"

TDMPDVPedido* DMPDVPedido = nullptr;

TDMPDVPedido::TDMPDVPedido(QObject* parent) : QObject(parent)
{
  setObjectName(QStringLiteral("DMPDVPedido"));
  if (!DMPDVPedido) DMPDVPedido = this;
}

TDMPDVPedido::~TDMPDVPedido()
{
  if (DMPDVPedido == this) DMPDVPedido = nullptr;
}
