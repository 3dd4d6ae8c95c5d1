import numpy as np
from scipy.optimize import least_squares
xl=np.loadtxt('xl1.txt')[:,:3]; x2=np.loadtxt('x2n.txt')[:,:3]
def R(rx,ry,rz):
    sx,cx,sy,cy,sz,cz=np.sin(rx),np.cos(rx),np.sin(ry),np.cos(ry),np.sin(rz),np.cos(rz)
    R1=np.array([[1,0,0],[0,cx,sx],[0,-sx,cx]]);R2=np.array([[cy,0,-sy],[0,1,0],[sy,0,cy]]);R3=np.array([[cz,sz,0],[-sz,cz,0],[0,0,1]])
    return R3@R2@R1
def run(idx, free, fixed=np.zeros(7)):
    free=list(free)
    def model(q):
        p=fixed.astype(q.dtype).copy(); p[free]=q
        X=p[:3]+(1+p[3]*1e-6)*(R(*(p[4:]*1e-6))@xl[idx].T).T
        return (x2[idx]-X).ravel()
    q=np.zeros(len(free))
    for it in range(200):
        r=least_squares(model,q,method='trf',jac='cs',xtol=1e-15,ftol=1e-15,gtol=1e-15,x_scale='jac')
        if np.max(np.abs(r.x-q))<1e-12: break
        q=r.x
    print('restarts',it)
    J=r.jac; dof=3*len(idx)-len(free)
    s0=np.sqrt(np.sum(r.fun**2)/dof) if dof>0 else 0.0
    cov=np.linalg.inv(J.T@J)*s0**2
    sig=np.sqrt(np.diag(cov))
    p=fixed.copy(); p[free]=r.x
    return p, sig, s0
rad2sec=180/np.pi*3600
for name,idx,free in [("all6_free7",range(6),range(7)),("three_free7",[0,2,3],range(7)),("all6_shifts",range(6),range(3))]:
    p,sig,s0=run(list(idx),free)
    print(name, "s0=%.12g"%s0)
    print(" values", " ".join("%.10f"%v for v in list(p[:4])+list(p[4:]*1e-6*rad2sec)))
    sg=list(sig)
    f=list(free)
    out=[]
    for k,j in enumerate(f):
        out.append(sg[k]*(1e-6*rad2sec if j>=4 else 1))
    print(" sigmas", " ".join("%.12g"%v for v in out))
