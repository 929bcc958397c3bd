-- Customers as the till reads them, their routes and the register of devices.

-- Regions of the cities.
alter table cidade add column if not exists regiao varchar(50);

-- Delivery routes.
create table if not exists rota (codrota serial primary key);
alter table rota add column if not exists nomerota varchar(100);

-- Customers.
alter table cliente add column if not exists codvendedor integer;
alter table cliente add column if not exists nomefantasia varchar(41);
alter table cliente add column if not exists contato varchar(30);
alter table cliente add column if not exists fax varchar(14);
alter table cliente add column if not exists celular varchar(14);
alter table cliente add column if not exists inscricaoestadualrg varchar(20);
alter table cliente add column if not exists inscricaomunicipal varchar(10);
alter table cliente add column if not exists rt_indfinal varchar(40);
alter table cliente add column if not exists rt_tpentegov varchar(40);
alter table cliente add column if not exists tipopreco varchar(15);
alter table cliente add column if not exists exibirnodispositivo boolean default false;
alter table cliente add column if not exists acrescimoindividual numeric(15,4);
alter table cliente add column if not exists pedidocomst boolean default false;
alter table cliente add column if not exists created_at timestamp default date_trunc('second', localtimestamp);
alter table cliente add column if not exists updated_at timestamp default date_trunc('second', localtimestamp);
alter table cliente add column if not exists idapp integer;
alter table cliente add column if not exists imei varchar(200);
alter table cliente add column if not exists codigooriginal integer;
alter table cliente add column if not exists tipoassinante varchar(30);
alter table cliente add column if not exists codtabelapreco integer;
alter table cliente add column if not exists codrota integer;
alter table cliente add column if not exists anotaai_id text;
alter table cliente add column if not exists pontoreferencia varchar(41);
alter table cliente add column if not exists anotaai_phone text;
alter table cliente add column if not exists dataalvara date;
alter table cliente add column if not exists entrega_cnpjcpf varchar(14);
alter table cliente add column if not exists entrega_xnome varchar(60);
alter table cliente add column if not exists entrega_logradouro varchar(60);
alter table cliente add column if not exists entrega_numero varchar(60);
alter table cliente add column if not exists entrega_complemento varchar(60);
alter table cliente add column if not exists entrega_bairro varchar(60);
alter table cliente add column if not exists entrega_codcidade integer;
alter table cliente add column if not exists entrega_cep varchar(8);
alter table cliente add column if not exists entrega_telefone varchar(14);
alter table cliente add column if not exists entrega_email varchar(60);
alter table cliente add column if not exists entrega_ie varchar(14);

-- Devices: app devices, payment terminals and the tills themselves.
create table if not exists dispositivos (coddispositivos serial primary key);
alter table dispositivos add column if not exists imei varchar(200);
alter table dispositivos add column if not exists ativo boolean default true;
alter table dispositivos add column if not exists codmovimentoacumulado integer default null;
alter table dispositivos add column if not exists controlacaixa boolean default false;
alter table dispositivos add column if not exists ns varchar(100);
alter table dispositivos add column if not exists created_at timestamp default date_trunc('second', localtimestamp);
alter table dispositivos add column if not exists updated_at timestamp default date_trunc('second', localtimestamp);
alter table dispositivos add column if not exists modalidadeapp varchar(50) default 'Geral';
alter table dispositivos add column if not exists codcaixa integer
  constraint fk_dispositivo_caixa references caixa (codcaixa);
alter table dispositivos add column if not exists online boolean default false;
alter table dispositivos add column if not exists usaterminalrecebimento boolean default false;
alter table dispositivos add column if not exists imprimirnoterminalrecebimento boolean default false;
alter table dispositivos add column if not exists coddispositivotr integer
  constraint fk_dispositivos_terminal references dispositivos (coddispositivos) on delete set null;
create index if not exists idx_dispositivos_coddispositivotr on dispositivos (coddispositivotr);
alter table dispositivos add column if not exists wsv2 boolean default false;
alter table dispositivos add column if not exists autoatendimento_modalidade varchar(20) not null default '';
alter table dispositivos add column if not exists autoatendimento_destino varchar(20) not null default 'PDV';
alter table dispositivos add column if not exists autoatendimento_pergunta_consumo boolean not null default false;
alter table dispositivos add column if not exists autoatendimento_pede_cpf boolean not null default false;
alter table dispositivos add column if not exists app_cardapiodigital_modalidade varchar(30) default '';
alter table dispositivos add column if not exists marca varchar(80);
alter table dispositivos add column if not exists modelo varchar(80);
alter table dispositivos add column if not exists usuario varchar(80);
alter table dispositivos add column if not exists liberarentrega boolean default false;
alter table dispositivos add column if not exists codclienteaplicativo integer;
alter table dispositivos add column if not exists appcliente boolean default false;
alter table dispositivos add column if not exists codmesa integer default 0;
alter table dispositivos add column if not exists modelodispositivo varchar(100) default 'Geral';
