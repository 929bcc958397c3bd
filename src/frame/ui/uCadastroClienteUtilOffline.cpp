#include "frame/ui/uCadastroClienteUtilOffline.h"

TFCadastroClienteUtilOffline* FCadastroClienteUtilOffline = nullptr;

TFCadastroClienteUtilOffline::TFCadastroClienteUtilOffline(QWidget* parent)
    : QDialog(parent), TabCliente(&ConnServidor), QListaCidade(&ConnServidor)
{
  setObjectName(QStringLiteral("FCadastroClienteUtilOffline"));
  ConnServidor.SetProviderName(QStringLiteral("postgreSQL"));
}
