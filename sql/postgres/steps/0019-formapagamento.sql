-- Forms of payment: the columns the till reads of the integrated payment services, the customer and
-- minimum-value rules and the card kinds.
alter table formapagamento add column if not exists app_restrita boolean not null default false;
alter table formapagamento add column if not exists naoinfluenciarbi boolean not null default false;
alter table formapagamento add column if not exists brivantpaytipo varchar(20);
alter table formapagamento add column if not exists updated_at timestamp;
alter table formapagamento add column if not exists created_at timestamp;
alter table formapagamento add column if not exists exibirnoapp boolean not null default false;
alter table formapagamento add column if not exists app_autoatendimento boolean not null default false;
alter table formapagamento add column if not exists obrigatorioselecionarcliente boolean not null default false;
alter table formapagamento add column if not exists formaexcluisivagrupoclientes boolean not null default false;
alter table formapagamento add column if not exists valorminimo numeric(15,4);
alter table formapagamento add column if not exists tef_tipo text;
alter table formapagamento add column if not exists tef_tipo_parcelamento text;
alter table formapagamento add column if not exists tef_parcelas integer;
alter table formapagamento add column if not exists tipopreco text;
alter table formapagamento add column if not exists cashback numeric(15,4);
alter table formapagamento add column if not exists utilizarcashback boolean not null default false;
alter table formapagamento add column if not exists app_valor_minimo_pedido numeric(15,4);
alter table formapagamento add column if not exists tipo_picpay text;
alter table formapagamento add column if not exists modo varchar(16);
alter table formapagamento add column if not exists parcelas_maximas integer;
alter table formapagamento add column if not exists modalidade_credito_padrao varchar(32);
alter table formapagamento add column if not exists subtipo_voucher varchar(16);
