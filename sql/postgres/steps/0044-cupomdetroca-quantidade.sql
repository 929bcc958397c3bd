-- An exchange coupon stands for part of its sale item: the quantity it was printed for (null on coupons
-- made before: the whole item), and whether the goods it stands for came back to stock when it was used.
alter table cupomdetroca add column if not exists quantidadetroca numeric(15,4);
alter table cupomdetroca add column if not exists voltouestoque boolean default false;
